import QtQuick
import QtQuick.Shapes

// The "google" image of the sign-in button, drawn here in one colour so
// that it takes the label's: a ring open at the upper right whose end turns
// in to the centre, like a "G".
Shape {
    id: root

    property color color: "black"

    implicitWidth: 16
    implicitHeight: 16

    ShapePath {
        fillColor: "transparent"
        strokeColor: root.color
        strokeWidth: root.width * 0.19
        capStyle: ShapePath.FlatCap
        joinStyle: ShapePath.MiterJoin
        startX: root.width / 2 + root.width * 0.4 * Math.cos(-Math.PI / 4)
        startY: root.height / 2 + root.height * 0.4 * Math.sin(-Math.PI / 4)

        PathAngleArc {
            moveToStart: false
            centerX: root.width / 2
            centerY: root.height / 2
            radiusX: root.width * 0.4
            radiusY: root.height * 0.4
            startAngle: -45
            sweepAngle: -315
        }
        PathLine { x: root.width * 0.52; y: root.height / 2 }
    }
}
