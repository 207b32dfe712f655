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
    // A screen reader's press or toggle asks like a click does; left to the
    // control, it would not ask at all.
    Accessible.onToggleAction: root.switchRequested(!root.storedOn)
    Accessible.onPressAction: root.switchRequested(!root.storedOn)
}
