import QtQuick
import QtQuick.Layouts
import Murmurine

// The face of a menu button: leading view and label, optional trailing symbol
// and the chevron, on a plate lightened while the owner reports `hovered`.
// Width: `fixedWidth` when given; else at least `minWidth`, and growing to the
// room a layout offers when `minWidth` or a trailing icon is set.
Item {
    id: root

    property string label
    property string leadingIcon
    property Component leadingContent
    property string trailingIcon
    property string chevronName: "chevron.down"
    property int style: AppMenuButtonStyle.Default
    // The colour of AppMenuButtonStyle.Colored.
    property color color
    property bool hovered
    // Numbers, or undefined for none.
    property var minWidth: undefined
    property var fixedWidth: undefined

    readonly property color labelColor: colors.labelColor
    readonly property color plateColor: colors.plateColor
    // Without a trailing icon, a minimum width alone keeps label and chevron
    // together in the centre (a 6-wide filler) instead of spreading them.
    readonly property bool spreads: trailingIcon.length > 0 || minWidth === undefined || fixedWidth !== undefined
    readonly property real contentWidth: row.implicitWidth + 20

    implicitHeight: 24
    implicitWidth: fixedWidth !== undefined ? fixedWidth : Math.max(minWidth !== undefined ? minWidth : 0, contentWidth)
    Layout.minimumWidth: implicitWidth
    Layout.maximumWidth: fixedWidth !== undefined ? fixedWidth
                         : minWidth !== undefined || trailingIcon.length > 0 ? Infinity : implicitWidth
    Layout.fillWidth: fixedWidth === undefined && (minWidth !== undefined || trailingIcon.length > 0)

    AppMenuButtonColors {
        id: colors
        style: root.style
        color: root.color
    }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: colors.plateColor

        Rectangle {
            objectName: "hoverOverlay"
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: root.hovered ? 0.12 : 0
            Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        }
    }

    RowLayout {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: 2
        width: root.spreads ? root.width - 20 : implicitWidth
        spacing: 6

        Loader {
            active: root.leadingContent !== null
            visible: active
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            sourceComponent: root.leadingContent
        }
        SymbolImage {
            visible: root.leadingContent === null && root.leadingIcon.length > 0
            name: root.leadingIcon
            size: 13
            color: colors.labelColor
        }
        Text {
            visible: root.label.length > 0
            text: root.label
            font: Theme.font(13, Font.DemiBold)
            color: colors.labelColor
            maximumLineCount: 1
            elide: Text.ElideRight
            Layout.fillWidth: false
        }
        Item {
            visible: root.spreads
            Layout.fillWidth: true
        }
        SymbolImage {
            visible: root.trailingIcon.length > 0
            name: root.trailingIcon
            size: 13
            color: colors.labelColor
            Layout.rightMargin: 4
        }
        Item {
            visible: !root.spreads
            implicitWidth: 6
            implicitHeight: 1
        }
        SymbolImage {
            objectName: "chevron"
            name: root.chevronName
            size: 11
            color: colors.labelColor
        }
    }
}
