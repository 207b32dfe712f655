import QtQuick
import Qt5Compat.GraphicalEffects
import Murmurine

// A dim white label over which a bright band sweeps from left to right every
// 2 s, lighting only the glyphs.
Item {
    id: root

    property string text
    // Where the band's left edge is.
    property real offsetX: -200

    implicitWidth: base.implicitWidth
    implicitHeight: base.implicitHeight

    Text {
        id: base
        text: root.text
        textFormat: Text.PlainText
        font: Theme.font(12, Font.Medium)
        color: Qt.rgba(1, 1, 1, 0.35)
    }

    Item {
        id: band
        anchors.fill: parent
        visible: false

        Rectangle {
            x: root.offsetX
            width: 0.6 * root.width
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0) }
                GradientStop { position: 0.25; color: Qt.rgba(1, 1, 1, 0.9) }
                GradientStop { position: 0.5; color: "white" }
                GradientStop { position: 0.75; color: Qt.rgba(1, 1, 1, 0.9) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
        }
    }

    Text {
        id: glyphs
        anchors.fill: parent
        visible: false
        text: root.text
        textFormat: Text.PlainText
        font: base.font
    }

    OpacityMask {
        anchors.fill: parent
        source: band
        maskSource: glyphs
    }

    NumberAnimation on offsetX {
        running: root.visible && root.width > 0
        from: -0.6 * root.width
        to: 1.6 * root.width
        duration: 2000
        easing.type: Easing.InOutQuad
        loops: Animation.Infinite
    }
}
