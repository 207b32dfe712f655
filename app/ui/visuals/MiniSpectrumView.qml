import QtQuick
import Murmurine

// A row of thin bars from the engine's band levels, mirrored so the lowest
// band sits in the middle: blue towards the centre, teal towards the ends.
// Callers frame it 20 high.
Row {
    id: root

    property alias bands: bars.bands

    spacing: 1.5

    Repeater {
        model: SpectrumBars {
            id: bars
        }

        Rectangle {
            required property real level
            required property bool isCentral
            required property real tintOpacity
            readonly property color tint: isCentral ? Theme.accent : Theme.teal

            anchors.verticalCenter: parent.verticalCenter
            width: 4
            height: Math.max(level * 20, 2)
            radius: 1
            color: Qt.rgba(tint.r, tint.g, tint.b, tintOpacity)

            Behavior on height {
                NumberAnimation { duration: 80; easing.type: Easing.OutQuad }
            }
        }
    }
}
