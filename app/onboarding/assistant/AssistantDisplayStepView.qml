import QtQuick
import Murmurine

// Meets the assistant: while this step is on screen an answer goes where it
// goes after the onboarding, to the floating panel; the step itself shows
// nothing of the request or the answer.
OnboardingStep {
    id: step

    readonly property color purple: Theme.colorFromHex("7C3AED")
    readonly property real boxWidth: Math.min(520, column.width)

    width: parent ? parent.width : 0
    height: column.implicitHeight

    Component.onCompleted: AppState.onboardingUseOverlay = true
    // Disabled as it starts to leave: the next step's answers are its own.
    onEnabledChanged: if (!step.enabled) AppState.onboardingUseOverlay = false
    Component.onDestruction: AppState.onboardingUseOverlay = false

    Column {
        id: column
        x: 60
        width: step.width - 120
        spacing: 28

        OnboardingIconView {
            anchors.horizontalCenter: parent.horizontalCenter
            systemName: "sparkles"
            gradientStart: Theme.colorFromHex("A78BFA")
            gradientEnd: step.purple
        }
        StepHeader {
            width: parent.width
            spacing: 28
            title: "Meet your AI Assistant"
            subtitle: "Press Ctrl+Space to ask questions — get instant answers\npowered by Murmurine, right on your screen"
        }
        AssistantKeyHint {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        TrySayingPrompt {
            anchors.horizontalCenter: parent.horizontalCenter
            width: step.boxWidth
            phrase: "What's the tallest building in the world?"
        }
        Rectangle {
            objectName: "tryItNote"
            anchors.horizontalCenter: parent.horizontalCenter
            width: step.boxWidth
            implicitHeight: note.implicitHeight + 28
            radius: 10
            color: ThemeManager.isDark ? Theme.colorFromHex("282725") : Theme.colorFromHex("F7F7F7")
            border.width: 1
            border.color: ThemeManager.isDark ? Theme.colorFromHex("5A5A60") : Theme.colorFromHex("E5E5E7")

            GreyNote {
                id: note
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                symbol: "sparkles"
                symbolSize: 14
                text: "Try it — the answer appears in a floating overlay"
                textSize: 14
                maxTextWidth: parent.width - 28 - 22
            }
        }
    }
}
