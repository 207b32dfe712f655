import QtQuick
import QtQuick.Window
import Murmurine

// The small frameless window that drops down from the tray icon; it closes
// when it loses the focus or after a command.
Window {
    id: window

    title: qsTr("Murmurine Menu")
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: content.implicitWidth
    height: content.implicitHeight
    color: Theme.windowBackground
    onActiveChanged: if (!active) window.hide()

    MenuBarContentView {
        id: content
        anchors.fill: parent
        onCloseRequested: window.hide()
    }
}
