import QtQuick
import QtQuick.Layouts
import Murmurine

// One entry of a drop-down list: leading view, one line of text and, when it
// has one, a trailing symbol (a lock for locked entries). Hover highlights the
// row unless the entry is locked; clicking a locked entry does nothing.
Item {
    id: root

    required property AppDropdownItem item
    readonly property bool hovered: mouseArea.containsMouse
    readonly property color textColor: colors.textColor

    // Clicked (never for a locked entry); the list decides what that does.
    signal clicked()

    Layout.fillWidth: true
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 2 * (item.hasLeadingView ? 5 : 7)
    opacity: item.isLocked ? 0.55 : 1
    Accessible.role: Accessible.MenuItem
    Accessible.name: item.label
    Accessible.onPressAction: if (!root.item.isLocked) root.clicked()

    AppDropdownRowColors {
        id: colors
        isLocked: root.item.isLocked
        isDestructive: root.item.role === AppDropdownItem.Destructive
    }

    Rectangle {
        objectName: "hoverHighlight"
        anchors.fill: parent
        radius: 6
        color: Theme.primaryText
        opacity: root.hovered && !root.item.isLocked ? 0.08 : 0
        Behavior on opacity { NumberAnimation { duration: 100; easing.type: Easing.InOutQuad } }
    }

    RowLayout {
        id: row
        objectName: "content"
        x: 8
        width: parent.width - 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Loader {
            active: root.item.leadingContent !== null
            visible: active
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            sourceComponent: root.item.leadingContent
        }
        SymbolImage {
            visible: root.item.leadingContent === null && root.item.leadingIcon.length > 0
            name: root.item.leadingIcon
            size: 13
            color: colors.textColor
        }
        Text {
            text: root.item.label
            font: Theme.font(13)
            color: colors.textColor
            maximumLineCount: 1
            elide: Text.ElideRight
            Layout.fillWidth: root.item.trailingSymbol.length === 0
        }
        Item {
            visible: root.item.trailingSymbol.length > 0
            Layout.fillWidth: true
        }
        SymbolImage {
            visible: root.item.trailingSymbol.length > 0
            name: root.item.trailingSymbol
            size: root.item.isLocked ? 10 : 12
            color: Theme.tertiaryText
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (!root.item.isLocked) root.clicked()
    }
}
