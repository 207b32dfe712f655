import QtQuick
import QtQuick.Layouts
import Murmurine

// The recent sessions before the first dictation.
Item {
    implicitHeight: card.implicitHeight

    CardShadow {
        target: card
        radius: ThemeManager.isDark ? 16 : 12
        color: Theme.shadow
    }
    Rectangle {
        id: card
        width: parent.width
        implicitHeight: content.implicitHeight + 64
        radius: 14
        color: Theme.cardBackground
        border.width: 0.5
        border.color: Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, 0.5)

        ColumnLayout {
            id: content
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 10

            Rectangle {
                implicitWidth: 52
                implicitHeight: 52
                radius: 26
                color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.08)
                Layout.alignment: Qt.AlignHCenter

                SymbolImage {
                    anchors.centerIn: parent
                    name: "clock"
                    size: 20
                    color: Theme.tertiaryText
                }
            }
            Text {
                text: "No sessions yet"
                font: Theme.font(14, Font.DemiBold)
                color: Theme.secondaryText
                Layout.alignment: Qt.AlignHCenter
            }
            Text {
                text: "Start dictating with your shortcut"
                font: Theme.font(12)
                color: Theme.tertiaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
    }
}
