import QtQuick
import Murmurine

// The window's background under a page of a test, at the main window's size.
Rectangle {
    width: 760
    height: 680
    color: Theme.windowBackground
}
