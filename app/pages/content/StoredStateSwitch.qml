import QtQuick
import QtQuick.Controls.Basic as Basic
import Murmurine

// An on/off switch that always shows `storedOn`, the state the server last
// answered: a click only asks for the other state through `switchRequested`,
// and the switch moves when the new state comes back.
// On, the track takes the accent; off, a grey that shows against the card in
// both schemes.
// Usage: StoredStateSwitch { storedOn: enabled; onSwitchRequested: on => page.setEnabled(id, on) }
Basic.Switch {
    id: root

    property bool storedOn

    signal switchRequested(bool on)

    checkable: false
    checked: storedOn
    padding: 0
    spacing: 0
    implicitWidth: indicator.implicitWidth
    implicitHeight: indicator.implicitHeight
    onClicked: root.switchRequested(!root.storedOn)
    // A screen reader's press or toggle asks like a click does; left to the
    // control, it would not ask at all.
    Accessible.onToggleAction: root.switchRequested(!root.storedOn)
    Accessible.onPressAction: root.switchRequested(!root.storedOn)

    indicator: Rectangle {
        objectName: "track"
        implicitWidth: 34
        implicitHeight: 20
        x: root.leftPadding
        y: (root.height - height) / 2
        radius: height / 2
        color: root.checked ? Theme.accent : Theme.fieldBorder
        opacity: root.enabled ? 1 : 0.5
        Behavior on color { ColorAnimation { duration: 150 } }

        Rectangle {
            objectName: "knob"
            width: parent.height - 4
            height: width
            radius: width / 2
            x: root.checked ? parent.width - width - 2 : 2
            y: 2
            color: "white"
            border.width: 0.5
            border.color: Theme.shadow
            Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
        }
    }
    contentItem: null
}
