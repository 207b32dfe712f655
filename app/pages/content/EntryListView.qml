import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A list of the server's entries filling the room left: rows 2 apart that
// fade and slide in from the top when an answer adds them and out when one
// removes them (0.2 s). Give `model` and a `delegate` padded 24 each side.
ListView {
    spacing: 2
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Layout.fillWidth: true
    Layout.fillHeight: true

    add: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutQuad }
        NumberAnimation { property: "y"; from: -20; duration: 200; easing.type: Easing.OutQuad }
    }
    remove: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 200; easing.type: Easing.OutQuad }
    }
    displaced: Transition {
        NumberAnimation { property: "y"; duration: 200; easing.type: Easing.OutQuad }
    }
}
