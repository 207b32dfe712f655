import QtQuick

// One content of a panel, centred in it: faded in and out (ease-out over
// `duration` ms) as it is shown and hidden, and out of the scene once faded
// out. It takes the size of its content.
Item {
    id: slot

    property bool shown
    property int duration: 250
    default property alias content: holder.data

    anchors.centerIn: parent
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    opacity: shown ? 1 : 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation { duration: slot.duration; easing.type: Easing.OutQuad }
    }

    Item {
        id: holder
    }
}
