import QtQuick
import Murmurine

// The onboarding's background at the main window's size, with a flow of its
// own, under one step of a test.
Rectangle {
    property alias flow: flow

    width: 900
    height: 760
    color: ThemeManager.isDark ? Theme.colorFromHex("21201E") : Theme.colorFromHex("FFFFFF")

    OnboardingController {
        id: flow
        appState: AppState
    }
}
