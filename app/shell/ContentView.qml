import QtQuick
import QtQuick.Controls
import Murmurine

// The main window's content: a spinner while the stored session is being
// restored, the sign-in page while no one is signed in, the onboarding until
// it has been completed, else the sidebar and the selected page.
Rectangle {
    id: root

    // AppState's flags; tests give their own.
    property bool authIsLoading: AppState.authIsLoading
    property bool isAuthenticated: AppState.isAuthenticated
    property bool onboardingCompleted: AppState.onboardingCompleted

    color: Theme.windowBackground

    Loader {
        objectName: "screen"
        anchors.fill: parent
        // Lets the shown screen take the keyboard focus.
        focus: true
        // Each screen is compiled when it is first shown, not with the window.
        sourceComponent: root.authIsLoading ? loadingScreen
                         : !root.isAuthenticated ? Destinations.componentNamed("AuthView")
                         : !root.onboardingCompleted ? onboarding
                         : Destinations.componentNamed("MainLayout")
    }

    Component {
        id: loadingScreen
        Item {
            objectName: "loadingScreen"
            BusyIndicator {
                anchors.centerIn: parent
                scale: 1.2
                running: true
            }
        }
    }

    Component {
        id: onboarding
        Loader {
            objectName: "onboardingScreen"
            sourceComponent: Destinations.onboarding()
        }
    }
}
