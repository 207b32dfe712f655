import QtQuick

// The one way views follow the pointer: `hovered` is true while the pointer
// is over the parent item. Views animate what depends on it with an ease-out
// of `duration` ms (150 for page controls, 120 for the answer card's close
// button):
//   Behavior on color { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }
HoverHandler {
    property int duration: 150
    readonly property int easing: Easing.OutQuad
}
