import QtQuick
import QtQuick.Controls
import Murmurine

// The main window: the root view, and the alert that tells the user the
// server ended the session. The alert never blocks the event loop, so engine
// events keep arriving in order while it is open.
ApplicationWindow {
    id: window

    title: "Murmurine"
    width: 1200
    height: 800
    minimumWidth: 960
    minimumHeight: 640
    color: Theme.windowBackground

    ContentView {
        anchors.fill: parent
    }

    Dialog {
        id: sessionExpiredAlert
        objectName: "sessionExpiredAlert"
        anchors.centerIn: parent
        width: 360
        modal: true
        title: qsTr("Session expired")

        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Your session has expired or was signed out on another device. Please sign in again to continue.")
        }

        footer: DialogButtonBox {
            // It only closes the alert: the window already shows the sign-in page.
            Button {
                text: qsTr("Sign In")
                onClicked: sessionExpiredAlert.close()
            }
        }
    }

    Connections {
        target: AppState
        function onSessionExpired() { sessionExpiredAlert.open() }
    }
}
