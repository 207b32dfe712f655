import QtQuick

// A soft shadow under a rounded card: put it before the card, in the same
// parent, with `target` the card. Drawn as rings of the shadow colour that
// fade outwards over `radius`, shifted down by `offsetY`.
//   CardShadow { target: card; radius: ThemeManager.isDark ? 16 : 12; color: Theme.shadow }
Item {
    id: root

    property Item target

    objectName: "cardShadow"
    property real radius: 12
    property real offsetY: 4
    property real cornerRadius: 14
    property color color: "#1A000000"
    readonly property int rings: 4

    // How far ring `step` (1 to `rings`) reaches past the card's edge.
    function spread(step) {
        return root.radius * step / root.rings / 2
    }
    function ringColor(step) {
        return Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a * (1 - step / (root.rings + 1)) / 2)
    }

    x: root.target ? root.target.x : 0
    y: root.target ? root.target.y + root.offsetY : 0
    width: root.target ? root.target.width : 0
    height: root.target ? root.target.height : 0
    visible: root.target !== null && root.target.visible

    Rectangle {
        x: -root.spread(1)
        y: x
        width: root.width - 2 * x
        height: root.height - 2 * x
        radius: root.cornerRadius - x
        color: "transparent"
        border.width: root.radius / root.rings / 2 + 0.5
        border.color: root.ringColor(1)
    }
    Rectangle {
        x: -root.spread(2)
        y: x
        width: root.width - 2 * x
        height: root.height - 2 * x
        radius: root.cornerRadius - x
        color: "transparent"
        border.width: root.radius / root.rings / 2 + 0.5
        border.color: root.ringColor(2)
    }
    Rectangle {
        x: -root.spread(3)
        y: x
        width: root.width - 2 * x
        height: root.height - 2 * x
        radius: root.cornerRadius - x
        color: "transparent"
        border.width: root.radius / root.rings / 2 + 0.5
        border.color: root.ringColor(3)
    }
    Rectangle {
        x: -root.spread(4)
        y: x
        width: root.width - 2 * x
        height: root.height - 2 * x
        radius: root.cornerRadius - x
        color: "transparent"
        border.width: root.radius / root.rings / 2 + 0.5
        border.color: root.ringColor(4)
    }
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a / 2)
    }
}
