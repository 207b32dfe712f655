import QtQuick
import Murmurine

// The first run's welcome while the setup steps are still to come: one step
// that marks the onboarding done, so a new user reaches the main window.
Item {
    Column {
        anchors.centerIn: parent
        spacing: 28

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 14

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Welcome to Murmurine"
                font: Theme.font(36, Font.Bold)
                color: ThemeManager.isDark ? "#F3F3F5" : "#000000"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Your voice, intelligently transcribed."
                font: Theme.font(17)
                color: ThemeManager.isDark ? "#9B9BA1" : "#6E6E73"
            }
        }

        AppButton {
            objectName: "getStartedButton"
            anchors.horizontalCenter: parent.horizontalCenter
            label: "Get Started"
            onClicked: AppState.onboardingCompleted = true
        }
    }
}
