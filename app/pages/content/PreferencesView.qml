import QtQuick
import QtQuick.Layouts
import Murmurine

// The persona page: the preferences the assistant has learned for the user,
// how new ones are made, and their list with a switch and a delete each.
Item {
    id: root

    readonly property alias page: pageModel

    PersonaPageModel {
        id: pageModel
        appState: AppState
    }
    Component.onCompleted: pageModel.appear()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHeader {
            title: "Persona"

            RefreshButton {
                objectName: "refreshButton"
                onClicked: pageModel.reload()
            }
        }
        PageErrorBanner {
            objectName: "preferencesErrorBanner"
            message: AppState.preferencesError
            maximumLines: 0
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: shown ? 10 : 0
            onRetryRequested: pageModel.reload()
        }
        PageScrollView {
            id: body

            ColumnLayout {
                width: parent.width
                spacing: 12

                PersonaInfoCard {}
                ListDivider {
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                }
                PreferencesListCard {
                    page: pageModel
                    // Room for the list's caption in sight.
                    maximumListHeight: Math.max(160, body.availableHeight - 48)
                }
                Item {
                    implicitHeight: 12
                }
            }
        }
    }
}
