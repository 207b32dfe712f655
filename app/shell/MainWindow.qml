import QtQuick
import QtQuick.Controls
import Murmurine

// The main window: the root view, the update sheets, the alert that tells the
// user the server ended the session, the one that says a paste could not be
// typed and the one that says a Wayland session leaves the keys dead. The alerts never block the event loop, so engine events keep
// arriving in order while they are open.
ApplicationWindow {
    id: window

    // The program's update manager; the sheets need it, tests may go without.
    property UpdateManager updateManager

    title: "Murmurine"
    width: 1200
    height: 800
    minimumWidth: 960
    minimumHeight: 640
    color: Theme.windowBackground

    ContentView {
        anchors.fill: parent
    }

    Shortcut {
        sequence: "Ctrl+Shift+D"
        onActivated: AppState.toggleDictation()
    }

    component Sheet: Popup {
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        padding: 0
    }

    Sheet {
        objectName: "updateAlertSheet"
        visible: window.updateManager?.showUpdateAlert ?? false
        UpdateAlertView {
            manager: window.updateManager
        }
    }

    Sheet {
        objectName: "updateStatusSheet"
        visible: window.updateManager !== null && window.updateManager.step !== UpdateManager.None
        UpdateStatusView {
            manager: window.updateManager
        }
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

    Dialog {
        id: pasteAlert
        objectName: "pastePermissionAlert"
        anchors.centerIn: parent
        width: 400
        modal: true
        title: qsTr("Automatic Paste Unavailable")
        standardButtons: Dialog.Ok

        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Murmurine could not type the paste keystroke into the other app. The text has been copied to your clipboard — you can paste manually with Ctrl+V.\n\nCheck that:\nthe desktop is an X11 session (not Wayland),\nand the X server offers the XTEST extension.")
        }
    }

    Dialog {
        objectName: "waylandSessionAlert"
        anchors.centerIn: parent
        width: 400
        modal: true
        title: qsTr("X11 Session Needed")
        standardButtons: Dialog.Ok
        visible: DesktopSession.waylandNoticeDue
        onClosed: DesktopSession.dismissWaylandNotice()

        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("This desktop runs a Wayland session, which lets Murmurine neither hear your shortcuts in other apps nor paste into them, so dictation and the assistant will not start from your keyboard.\n\nLog out and choose an X11 session on the login screen (for example \"GNOME on Xorg\") to use Murmurine.")
        }
    }

    Connections {
        target: AppState
        function onSessionExpired() { sessionExpiredAlert.open() }
        function onPastePermissionMissing() {
            window.show()
            window.raise()
            pasteAlert.open()
        }
    }
}
