import QtQuick
import QtQuick.Layouts
import Murmurine

// The red banner that shows a data page's error text (the text AppState keeps
// for the page's area, verbatim, wrapped and cut after `maximumLines`) with a "Retry" button.
// Give `message` (undefined or null hides the banner, so it can be bound to
// the area's error property directly) and handle `retryRequested`; the page
// clears the area's error and asks again. `maximumLines` (2) bounds the
// wrapped message, 0 lets it grow.
// Add the page's padding around it (24 left and right).
//   PageErrorBanner { message: AppState.statsError; onRetryRequested: page.refresh() }
Rectangle {
    id: root

    property var message
    property int maximumLines: 2
    readonly property bool shown: message !== undefined && message !== null

    signal retryRequested()

    visible: shown
    Layout.fillWidth: true
    implicitWidth: row.implicitWidth + 24
    implicitHeight: shown ? row.implicitHeight + 18 : 0
    radius: 8
    color: Qt.rgba(Theme.red.r, Theme.red.g, Theme.red.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(Theme.red.r, Theme.red.g, Theme.red.b, 0.2)

    RowLayout {
        id: row
        x: 12
        y: 9
        width: parent.width - 24
        spacing: 8

        SymbolImage {
            name: "exclamationmark.triangle.fill"
            size: 12
            color: Theme.red
        }
        Text {
            objectName: "errorMessage"
            text: root.shown ? String(root.message) : ""
            textFormat: Text.PlainText
            font: Theme.font(11)
            color: Theme.secondaryText
            wrapMode: Text.Wrap
            maximumLineCount: root.maximumLines > 0 ? root.maximumLines : 1000000
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Item {
            objectName: "retryButton"
            implicitWidth: retryLabel.implicitWidth + 20
            implicitHeight: retryLabel.implicitHeight + 8
            Accessible.role: Accessible.Button
            Accessible.name: retryLabel.text
            Accessible.onPressAction: root.retryRequested()

            HoverState {
                id: retryHover
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(Theme.red.r, Theme.red.g, Theme.red.b, retryHover.hovered ? 0.15 : 0.08)
                Behavior on color { ColorAnimation { duration: retryHover.duration; easing.type: retryHover.easing } }
            }
            Text {
                id: retryLabel
                anchors.centerIn: parent
                text: "Retry"
                font: Theme.font(11, Font.Medium)
                color: Theme.red
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.retryRequested()
            }
        }
    }
}
