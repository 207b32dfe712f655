import QtQuick
import QtQuick.Layouts
import Murmurine

// One recent dictation: a mic tile, its text (two lines at most) and a line
// of age, application, word count and, when known, its length.
Item {
    id: root

    required property string text
    // The front of the text, all the two lines below can show.
    required property string preview
    required property date timestamp
    required property string targetApp
    required property var durationSeconds
    readonly property string separator: "  \u00B7  "
    readonly property string duration: PageFormat.shortDurationText(durationSeconds)

    implicitHeight: row.implicitHeight + 20

    HoverState {
        id: hover
    }
    CardShadow {
        target: plate
        radius: hover.hovered ? 6 : 0
        offsetY: 2
        cornerRadius: 8
        color: hover.hovered ? Theme.shadow : "transparent"
    }
    Rectangle {
        id: plate
        anchors.fill: parent
        radius: 8
        color: Qt.rgba(Theme.cardBackground.r, Theme.cardBackground.g, Theme.cardBackground.b,
                       hover.hovered ? 1 : 0.6)
        border.width: 0.5
        border.color: Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, hover.hovered ? 0.6 : 0.25)
        Behavior on color { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }
    }
    RowLayout {
        id: row
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 12

        Rectangle {
            implicitWidth: 32
            implicitHeight: 32
            radius: 6
            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.1)

            SymbolImage {
                anchors.centerIn: parent
                name: "mic.fill"
                size: 12
                color: Theme.accent
            }
        }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true

            Text {
                objectName: "sessionText"
                textFormat: Text.PlainText
                text: root.preview
                font: Theme.font(12)
                color: Theme.primaryText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Row {
                id: details
                objectName: "sessionDetails"
                readonly property var parts: [PageFormat.shortRelativeTime(root.timestamp), root.targetApp,
                                              PageFormat.wordCount(root.text) + " words"]
                                             .concat(root.duration ? [root.duration] : [])
                readonly property string joined: parts.join(root.separator)

                clip: true
                Layout.fillWidth: true

                Repeater {
                    model: details.parts

                    Row {
                        required property string modelData
                        required property int index

                        Text {
                            visible: parent.index > 0
                            text: "  \u00B7  "
                            font: Theme.font(11)
                            color: Theme.tertiaryText
                            opacity: 0.5
                        }
                        Text {
                            text: parent.modelData
                            textFormat: Text.PlainText
                            font: Theme.font(11)
                            color: Theme.tertiaryText
                        }
                    }
                }
            }
        }
    }
}
