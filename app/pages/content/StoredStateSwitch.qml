import QtQuick
import QtQuick.Controls.Basic as Basic

// An on/off switch that always shows `storedOn`, the state the server last
// answered: a click only asks for the other state through `switchRequested`,
// and the switch moves when the new state comes back.
// Usage: StoredStateSwitch { storedOn: enabled; onSwitchRequested: on => page.setEnabled(id, on) }
Basic.Switch {
    id: root

    property bool storedOn

    signal switchRequested(bool on)

    checkable: false
    checked: storedOn
    scale: 0.8
    padding: 0
    onClicked: root.switchRequested(!root.storedOn)
}
