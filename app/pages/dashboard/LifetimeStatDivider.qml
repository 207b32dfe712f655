import QtQuick
import Murmurine

// The thin line between two figures of the lifetime strip.
Rectangle {
    implicitWidth: 1
    implicitHeight: 28
    color: Theme.outline
    opacity: 0.4
}
