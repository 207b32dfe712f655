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
        // Anchored, so that it takes the height the row has from it again
        // when the text needs fewer lines than at first.
        anchors { fill: parent; leftMargin: 12; rightMargin: 12; topMargin: 10; bottomMargin: 10 }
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
        // A plain column: its height follows the text's lines at the width
        // it has, where a layout kept the height of a narrower first pass.
        Column {
            id: texts
            spacing: 4
            Layout.fillWidth: true

            Text {
                objectName: "sessionText"
                width: texts.width
                textFormat: Text.PlainText
                text: root.preview
                font: Theme.font(12)
                color: Theme.primaryText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            // Age, application, word count and length on one line; a long
            // application name gives way with an ellipsis, the rest stays whole.
            RowLayout {
                objectName: "sessionDetails"
                width: texts.width
                spacing: 0

                DetailText {
                    text: PageFormat.shortRelativeTime(root.timestamp)
                }
                DetailSeparator {}
                DetailText {
                    objectName: "sessionApp"
                    text: root.targetApp
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    // Whole pixels: a fraction short of its width would elide it.
                    Layout.preferredWidth: Math.ceil(implicitWidth)
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                }
                DetailSeparator {}
                DetailText {
                    objectName: "sessionWords"
                    text: PageFormat.wordCount(root.text) + " words"
                }
                DetailSeparator {
                    visible: root.duration !== ""
                }
                DetailText {
                    visible: root.duration !== ""
                    text: root.duration
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
    }

    component DetailText: Text {
        textFormat: Text.PlainText
        maximumLineCount: 1
        font: Theme.font(11)
        color: Theme.tertiaryText
    }
    component DetailSeparator: Text {
        text: "  \u00B7  "
        font: Theme.font(11)
        color: Theme.tertiaryText
        opacity: 0.5
    }
}
