import QtQuick

// One content of a panel: made when the slot is shown (so its own state
// starts afresh), faded in and out over `duration` ms (ease-out), and
// released once it has faded out.
Loader {
    id: slot

    property bool shown: false
    property int duration: 250

    active: shown || opacity > 0
    opacity: shown ? 1 : 0

    Behavior on opacity {
        NumberAnimation { duration: slot.duration; easing.type: Easing.OutQuad }
    }
}
