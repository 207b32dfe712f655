import QtQuick
import QtQuick.Controls
import Murmurine

// The main window's content: a spinner while the stored session is being
// restored, the sign-in page while no one is signed in, else the signed-in
// page.
Rectangle {
    color: Theme.windowBackground

    Loader {
        anchors.fill: parent
        // Lets the shown screen take the keyboard focus.
        focus: true
        sourceComponent: AppState.authIsLoading ? loadingScreen
                         : AppState.isAuthenticated ? signedInPage : authView
    }

    Component {
        id: loadingScreen
        Item {
            BusyIndicator {
                anchors.centerIn: parent
                scale: 1.2
                running: true
            }
        }
    }

    Component {
        id: authView
        AuthView {}
    }

    Component {
        id: signedInPage
        SignedInPage {}
    }
}
