import QtQuick
import QtQuick.Layouts
import Murmurine

// One entry of the history page on a card: age and length, the receiving
// application with its icon, the word count, a copy button, and the first
// three lines of the text.
AppCard {
    id: root

    // The row's model; its "id" names the entry.
    required property var model
    required property string text
    // The front of the text, all the three lines below can show.
    required property string preview
    required property date timestamp
    required property string targetApp
    required property var targetAppBundleID
    required property var durationSeconds
    readonly property string duration: PageFormat.formatDuration(durationSeconds)

    // The row came on screen (it is built lazily, as it scrolls in).
    signal shown(string id)

    Component.onCompleted: shown(model.id)
    ListView.onReused: shown(model.id)

    HoverState {
        id: hover
    }
    ColumnLayout {
        width: parent.width
        spacing: 10

        RowLayout {
            spacing: 0
            Layout.fillWidth: true

            Row {
                spacing: 4

                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "clock"
                    size: 9
                    color: Theme.tertiaryText
                }
                Text {
                    objectName: "age"
                    text: PageFormat.relativeTime(root.timestamp)
                    font: Theme.font(10)
                    color: Theme.tertiaryText
                }
                Text {
                    visible: root.duration.length > 0
                    text: "\u00B7"
                    font: Theme.font(10)
                    color: Theme.tertiaryText
                }
                Text {
                    objectName: "duration"
                    visible: root.duration.length > 0
                    text: root.duration
                    font: Theme.font(10)
                    color: Theme.tertiaryText
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }
            AppIcon {
                objectName: "appIcon"
                applicationId: root.targetAppBundleID ?? ""
                applicationName: root.targetApp
            }
            // A long name (a window without a class is named by its title)
            // gives way: it ends in an ellipsis, the parts after it stay.
            Text {
                objectName: "appName"
                textFormat: Text.PlainText
                text: root.targetApp
                font: Theme.font(10)
                color: Theme.tertiaryText
                maximumLineCount: 1
                elide: Text.ElideRight
                Layout.leftMargin: 5
                Layout.fillWidth: true
                // Whole pixels: a fraction short of its width would elide it.
                Layout.preferredWidth: Math.ceil(implicitWidth)
                Layout.maximumWidth: Math.ceil(implicitWidth)
            }
            Row {
                spacing: 3
                Layout.leftMargin: 10

                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "text.alignleft"
                    size: 9
                    color: Theme.tertiaryText
                }
                Text {
                    objectName: "wordCount"
                    text: PageFormat.wordCount(root.text) + "w"
                    font: Theme.font(10, Font.Bold)
                    color: Theme.tertiaryText
                }
            }
            HistoryCopyButton {
                objectName: "copyButton"
                text: root.text
                Layout.leftMargin: 10
            }
        }
        Text {
            objectName: "entryText"
            textFormat: Text.PlainText
            text: root.preview
            font: Theme.font(12)
            color: hover.hovered ? Theme.primaryText : Theme.secondaryText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            Layout.fillWidth: true
            Behavior on color { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }
        }
    }
}
