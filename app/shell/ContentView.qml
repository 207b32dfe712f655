import QtQuick
import QtQuick.Controls
import Murmurine

// The main window's content: a spinner while the stored session is being
// restored, the sign-in page while no one is signed in, the onboarding until
// it has been completed, else the sidebar and the selected page.
Rectangle {
    color: Theme.windowBackground

    Loader {
        objectName: "screen"
        anchors.fill: parent
        // Lets the shown screen take the keyboard focus.
        focus: true
        sourceComponent: AppState.authIsLoading ? loadingScreen
                         : !AppState.isAuthenticated ? authView
                         : !AppState.onboardingCompleted ? onboarding
                         : mainLayout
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
        id: authView
        AuthView {}
    }

    Component {
        id: onboarding
        Loader {
            objectName: "onboardingScreen"
            sourceComponent: Destinations.onboarding()
        }
    }

    Component {
        id: mainLayout
        MainLayout {}
    }
}
