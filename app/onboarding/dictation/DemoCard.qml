import QtQuick
import Murmurine

// The neutral card of the demonstrations: its content inset 14 on a card
// fill with an outline, as wide as it is made.
Rectangle {
    id: card

    default property alias content: box.data

    implicitHeight: box.childrenRect.height + 28
    radius: 10
    color: Theme.cardBackground
    border.width: 1
    border.color: Theme.outline

    Item {
        id: box
        x: 14
        y: 14
        width: card.width - 28
        height: childrenRect.height
    }
}
