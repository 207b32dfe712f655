import QtQuick
import QtQuick.Layouts
import Murmurine

// The actions page's list of voice actions: "AVAILABLE COMMANDS" with their
// number, then pulsing placeholder rows while `isLoading`, else one row per
// action, in the server's order, separated by inset rules.
AppCard {
    id: root

    required property ActionsPageModel page
    property bool isLoading

    ColumnLayout {
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.bottomMargin: 10

            SectionCaption {
                text: "AVAILABLE COMMANDS"
                Layout.fillWidth: true
            }
            Rectangle {
                objectName: "countBadge"
                visible: AppState.serverActions.count > 0
                implicitWidth: count.implicitWidth + 14
                implicitHeight: count.implicitHeight + 4
                radius: height / 2
                color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12)

                Text {
                    id: count
                    anchors.centerIn: parent
                    text: AppState.serverActions.count
                    font: Theme.font(10, Font.Bold)
                    color: Theme.accent
                }
            }
        }
        ColumnLayout {
            objectName: "skeletonRows"
            visible: root.isLoading
            spacing: 8
            Layout.fillWidth: true

            Repeater {
                model: 3

                CommandRowSkeleton {}
            }
        }
        Repeater {
            objectName: "commandRows"
            model: root.isLoading ? null : AppState.serverActions

            delegate: CommandRow {
                page: root.page // qmllint disable unqualified
                Layout.fillWidth: true
            }
        }
    }
}
