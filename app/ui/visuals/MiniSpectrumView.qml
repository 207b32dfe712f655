import QtQuick
import Murmurine

// A row of thin bars from the engine's band levels, mirrored so the lowest
// band sits in the middle: blue towards the centre, teal towards the ends.
// Callers frame it 20 high.
Row {
    id: root

    property alias bands: bars.bands

    spacing: 1.5

    SpectrumBars {
        id: bars
    }

    Repeater {
        model: bars.count

        Rectangle {
            required property int index
            readonly property color tint: bars.isCentralBar(index) ? Theme.accent : Theme.teal

            anchors.verticalCenter: parent.verticalCenter
            width: 4
            height: Math.max(bars.values[index] * 20, 2)
            radius: 1
            color: Qt.rgba(tint.r, tint.g, tint.b, bars.barOpacity(index))

            Behavior on height {
                NumberAnimation { duration: 80; easing.type: Easing.OutQuad }
            }
        }
    }
}
