import QtQuick
import QtQuick.Shapes
import Murmurine

// The rounded symbol tile of the permission and assistant steps: a gradient
// from the top leading to the bottom trailing corner, with a glow of its
// first colour, under a white symbol.
Item {
    id: root

    property string systemName
    property color gradientStart
    property color gradientEnd
    readonly property real cornerRadius: 28

    width: 96
    height: 96

    CardShadow {
        target: tile
        cornerRadius: root.cornerRadius
        radius: 16
        offsetY: 6
        color: Qt.rgba(root.gradientStart.r, root.gradientStart.g, root.gradientStart.b, 0.35)
    }

    Shape {
        id: tile
        objectName: "iconTile"
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            readonly property real r: root.cornerRadius
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: root.width
                y2: root.height
                GradientStop { position: 0; color: root.gradientStart }
                GradientStop { position: 1; color: root.gradientEnd }
            }
            startX: r
            startY: 0
            PathLine { x: root.width - root.cornerRadius; y: 0 }
            PathArc { x: root.width; y: root.cornerRadius; radiusX: root.cornerRadius; radiusY: root.cornerRadius }
            PathLine { x: root.width; y: root.height - root.cornerRadius }
            PathArc { x: root.width - root.cornerRadius; y: root.height; radiusX: root.cornerRadius; radiusY: root.cornerRadius }
            PathLine { x: root.cornerRadius; y: root.height }
            PathArc { x: 0; y: root.height - root.cornerRadius; radiusX: root.cornerRadius; radiusY: root.cornerRadius }
            PathLine { x: 0; y: root.cornerRadius }
            PathArc { x: root.cornerRadius; y: 0; radiusX: root.cornerRadius; radiusY: root.cornerRadius }
        }
    }

    SymbolImage {
        objectName: "iconSymbol"
        anchors.centerIn: parent
        name: root.systemName
        size: 44
        color: "white"
    }
}
