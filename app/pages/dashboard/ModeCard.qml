import QtQuick
import QtQuick.Layouts
import Murmurine

// One of the dashboard's two mode cards: a gradient icon tile, the title, a
// two-line description, the shortcut key and its hint. Hovering outlines it
// in its accent colour.
Item {
    id: root

    property string icon
    property string title
    property string description
    property string shortcutIcon
    property string shortcutLabel
    property string shortcutHint
    property color accentColor
    property color gradientEnd

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitHeight: content.implicitHeight + 32

    HoverState {
        id: hover
        duration: 200
    }
    CardShadow {
        target: card
        radius: hover.hovered ? 10 : ThemeManager.isDark ? 16 : 12
        color: hover.hovered ? Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.12)
                             : Theme.shadow
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 14
        color: Theme.cardBackground
        border.width: hover.hovered ? 1.5 : 0.5
        border.color: hover.hovered ? Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.3)
                                    : Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, 0.5)
        Behavior on border.color { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }
    }
    ColumnLayout {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 0

        Rectangle {
            implicitWidth: 38
            implicitHeight: 38
            radius: 10
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.accentColor }
                GradientStop { position: 1; color: root.gradientEnd }
            }
            Layout.bottomMargin: 12

            SymbolImage {
                anchors.centerIn: parent
                name: root.icon
                size: 16
                color: "white"
            }
        }
        Text {
            text: root.title
            font: Theme.font(12, Font.DemiBold)
            color: Theme.primaryText
            Layout.bottomMargin: 2
        }
        Text {
            text: root.description
            font: Theme.font(11)
            color: Theme.secondaryText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.bottomMargin: 12
        }
        Item {
            Layout.fillHeight: true
        }
        Rectangle {
            objectName: "shortcutKey"
            implicitWidth: key.implicitWidth + 16
            implicitHeight: key.implicitHeight + 8
            radius: height / 2
            color: Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.1)
            Layout.bottomMargin: 4

            Row {
                id: key
                anchors.centerIn: parent
                spacing: 4

                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.shortcutIcon
                    size: 9
                    color: root.accentColor
                }
                Text {
                    objectName: "shortcutLabel"
                    text: root.shortcutLabel
                    font: Theme.monospacedFont(11, Font.DemiBold)
                    color: root.accentColor
                }
            }
        }
        Text {
            text: root.shortcutHint
            font: Theme.font(10)
            color: Theme.tertiaryText
            Layout.bottomMargin: 10
        }
        Text {
            text: "No activity yet"
            font: Theme.font(10)
            color: Theme.tertiaryText
        }
    }
}
