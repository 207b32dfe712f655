import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Murmurine

// The actions page's list of voice actions: "AVAILABLE COMMANDS" with their
// number, then pulsing placeholder rows while `isLoading`, else one row per
// action, in the server's order, separated by inset rules. A list taller than
// `maximumListHeight` scrolls inside the card, so only the rows in sight are
// built.
AppCard {
    id: root

    required property ActionsPageModel page
    property bool isLoading
    property real maximumListHeight: 480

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
        ListView {
            objectName: "commandRows"
            visible: !root.isLoading
            model: root.isLoading ? null : AppState.serverActions
            interactive: contentHeight > height
            clip: interactive
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }
            implicitHeight: Math.min(contentHeight, root.maximumListHeight)
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight

            delegate: CommandRow {
                width: ListView.view.width
                page: root.page // qmllint disable unqualified
            }
        }
    }
}
