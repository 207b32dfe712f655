import QtQuick
import QtQuick.Controls
import Murmurine

// "Check for Updates…": asks the updater for a check the user started; off
// until the updater runs. What the check finds the update manager shows.
AbstractButton {
    id: root

    property UpdateManager updateManager

    enabled: updateManager !== null && updateManager.canCheckForUpdates
    opacity: enabled ? 1.0 : 0.4
    Accessible.name: "Check for Updates\u2026"
    onClicked: root.updateManager.checkForUpdates()

    HoverState {
        id: hover
    }
    contentItem: Text {
        text: "Check for Updates\u2026"
        font: Theme.font(12, Font.Medium)
        color: Theme.accent
        opacity: hover.hovered ? 0.75 : 1
        Behavior on opacity { NumberAnimation { duration: hover.duration; easing.type: hover.easing } }
    }
}
