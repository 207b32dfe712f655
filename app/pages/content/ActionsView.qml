import QtQuick
import QtQuick.Layouts
import Murmurine

// The actions page: the voice actions the server keeps for the account, each
// with its switch, between an explanation and the "How to use" card.
Item {
    id: root

    // Whether the "How to use" card starts open; the main window passes false.
    property bool howToUseExpanded: false
    readonly property alias page: pageModel

    ActionsPageModel {
        id: pageModel
        appState: AppState
    }
    Component.onCompleted: pageModel.appear()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHeader {
            title: "Actions"

            RefreshButton {
                objectName: "refreshButton"
                tooltip: "Refresh actions"
                onClicked: pageModel.reload()
            }
        }
        PageErrorBanner {
            objectName: "actionsErrorBanner"
            message: AppState.actionsError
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

                ActionsInfoCard {}
                CommandsCard {
                    page: pageModel
                    isLoading: pageModel.isLoading
                    // Room for the card's caption and padding in sight.
                    maximumListHeight: Math.max(160, body.availableHeight - 96)
                }
                HowToUseCard {
                    isExpanded: root.howToUseExpanded
                    onToggled: root.howToUseExpanded = !root.howToUseExpanded
                }
                Item {
                    implicitHeight: 12
                }
            }
        }
    }
}
