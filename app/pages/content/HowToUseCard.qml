import QtQuick
import QtQuick.Layouts
import Murmurine

// The actions page's "How to use" card: a header that opens and closes the
// example paragraph (0.2 s).
AppCard {
    id: root

    property bool isExpanded

    signal toggled()

    ColumnLayout {
        width: parent.width
        spacing: 0

        Item {
            objectName: "howToUseHeader"
            implicitHeight: header.implicitHeight
            Layout.fillWidth: true
            Accessible.role: Accessible.Button
            Accessible.name: "How to use"
            Accessible.onPressAction: root.toggled()

            RowLayout {
                id: header
                width: parent.width
                spacing: 8

                SymbolImage {
                    name: "info.circle"
                    size: 12
                    color: Theme.tertiaryText
                }
                Text {
                    text: "How to use"
                    font: Theme.font(12, Font.Medium)
                    color: Theme.secondaryText
                    Layout.fillWidth: true
                }
                SymbolImage {
                    objectName: "chevron"
                    name: root.isExpanded ? "chevron.up" : "chevron.down"
                    size: 10
                    color: Theme.tertiaryText
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.toggled()
            }
        }
        Text {
            objectName: "howToUseText"
            visible: opacity > 0
            opacity: root.isExpanded ? 1 : 0
            text: "Say a voice command naturally during dictation. For example: \"I'll finish insert clipboard by Friday.\" The command phrase is replaced with the appropriate content."
            font: Theme.font(12)
            color: Theme.tertiaryText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.preferredHeight: root.isExpanded ? implicitHeight : 0
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
        }
    }
}
