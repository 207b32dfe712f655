import QtQuick
import Murmurine

// The application's push button: a label with an optional leading symbol on a
// 24-high plate, darkened while pressed and lightened on hover when
// `hoverEffect` is on. A disabled button keeps its colours and ignores clicks.
Item {
    id: root

    property string label
    property int style: AppButtonStyle.Default
    // The colour of AppButtonStyle.Colored.
    property color color
    // A symbol name; empty for none.
    property string icon
    property int shape: AppButtonShape.Rounded
    property bool hoverEffect: true
    property color labelColorOverride
    property color backgroundColorOverride

    readonly property bool hovered: mouseArea.containsMouse
    // Held down with the pointer on the button: dragging off it lifts the
    // darkening, and releasing there does not act.
    readonly property bool pressed: mouseArea.containsPress
    readonly property color labelColor: colors.labelColor
    readonly property color plateColor: colors.plateColor
    // What lies over the plate: black while pressed, white on hover.
    readonly property color overlayColor: pressed ? Qt.rgba(0, 0, 0, 0.15)
                                          : hoverEffect && hovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"

    signal clicked()

    implicitWidth: content.implicitWidth + 2 * (label.length > 0 ? 16 : 8)
    implicitHeight: 24
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (root.enabled) root.clicked()

    AppButtonColors {
        id: colors
        style: root.style
        color: root.color
        labelColorOverride: root.labelColorOverride
        backgroundColorOverride: root.backgroundColorOverride
    }

    Rectangle {
        objectName: "plate"
        anchors.fill: parent
        radius: root.shape === AppButtonShape.Pill ? 12 : 6
        color: colors.plateColor

        Rectangle {
            objectName: "pressHoverOverlay"
            anchors.fill: parent
            radius: parent.radius
            color: root.overlayColor
            Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        }
    }

    Row {
        id: content
        objectName: "content"
        anchors.centerIn: parent
        spacing: root.label.length > 0 ? 6 : 0

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -0.5
            visible: root.icon.length > 0
            name: root.icon
            size: 13
            color: colors.labelColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.label.length > 0
            text: root.label
            font: Theme.font(13, Font.DemiBold)
            color: colors.labelColor
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
