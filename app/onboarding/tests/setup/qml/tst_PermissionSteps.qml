import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The three permission steps over the fixture's answers: what each shows,
// the polling that turns a step green, and the ways to the settings.
TestCase {
    id: testCase
    name: "PermissionSteps"
    when: windowShown
    visible: true
    width: 1000
    height: 900

    OnboardingController {
        id: onboardingFlow
        appState: AppState
    }
    Component {
        id: accessibilityStep
        AccessibilityStepView { flow: onboardingFlow; accent: "#4F46E5"; stepName: "AccessibilityStepView" }
    }
    Component {
        id: microphoneStep
        MicrophoneStepView { flow: onboardingFlow; accent: "#4F46E5"; stepName: "MicrophoneStepView" }
    }
    Component {
        id: screenStep
        ScreenRecordingStepView { flow: onboardingFlow; accent: "#4F46E5"; stepName: "ScreenRecordingStepView" }
    }

    function makeStep(component, granted) {
        SetupFixture.setAnswers(granted, granted, granted)
        SetupFixture.clearOpenedAnchors()
        return createTemporaryObject(component, testCase)
    }
    function shown(step, name) {
        const item = findChild(step, name)
        return item !== null && item.visible && (item.parent === null || item.parent.visible)
    }

    function test_eachStepShowsWhatTheDesktopAnswers_data() {
        return [
            { tag: "accessibility granted", component: accessibilityStep, granted: true, polls: true },
            { tag: "accessibility missing", component: accessibilityStep, granted: false, polls: true },
            { tag: "microphone granted", component: microphoneStep, granted: true, polls: false },
            { tag: "microphone missing", component: microphoneStep, granted: false, polls: false },
            { tag: "screen granted", component: screenStep, granted: true, polls: true },
            { tag: "screen missing", component: screenStep, granted: false, polls: true }
        ]
    }
    function test_eachStepShowsWhatTheDesktopAnswers(data) {
        const step = makeStep(data.component, data.granted)
        compare(shown(step, "grantedRow"), data.granted)
        compare(shown(step, "permissionButton"), !data.granted)
        const timer = findChild(step, "pollTimer")
        if (data.polls)
            compare(timer.running, !data.granted)
        else
            compare(timer, null)
        // Only a failed request of the screen step brings its instructions.
        compare(shown(step, "manualInstructions"), !data.granted && data.component !== screenStep)
    }

    function test_pollingTurnsAStepGreenWithoutAClick_data() {
        return [
            { tag: "accessibility", component: accessibilityStep, interval: 800 },
            { tag: "screen", component: screenStep, interval: 1000 }
        ]
    }
    function test_pollingTurnsAStepGreenWithoutAClick(data) {
        const step = makeStep(data.component, false)
        const timer = findChild(step, "pollTimer")
        compare(timer.interval, data.interval)
        SetupFixture.setAnswers(true, true, true)
        tryVerify(() => shown(step, "grantedRow"), data.interval + 1000)
        verify(!shown(step, "permissionButton"))
        verify(!timer.running)
        compare(SetupFixture.openedAnchors, [])
    }

    function test_aLeavingStepStopsPolling() {
        const step = makeStep(accessibilityStep, false)
        const timer = findChild(step, "pollTimer")
        verify(timer.running)
        step.leave()
        verify(!timer.running)
    }

    function test_theButtonsOpenTheirSettings_data() {
        return [
            { tag: "accessibility", component: accessibilityStep, anchor: "Privacy_Accessibility" },
            { tag: "microphone", component: microphoneStep, anchor: "Privacy_Microphone" }
        ]
    }
    function test_theButtonsOpenTheirSettings(data) {
        const step = makeStep(data.component, false)
        mouseClick(findChild(step, "permissionButton"))
        mouseClick(findChild(step, "permissionButton"))
        compare(SetupFixture.openedAnchors, [data.anchor, data.anchor])
        verify(!shown(step, "grantedRow"))
    }

    function test_aFailedScreenRequestLeadsToTheSettings() {
        const step = makeStep(screenStep, false)
        mouseClick(findChild(step, "permissionButton"))
        compare(SetupFixture.openedAnchors, ["Privacy_ScreenCapture"])
        verify(step.requestFailed)
        verify(!shown(step, "permissionButton"))
        verify(shown(step, "manualInstructions"))
        compare(findChild(step, "instructionsHeading").text, "If Murmurine cannot read the screen:")
        mouseClick(findChild(step, "openSettingsButton"))
        compare(SetupFixture.openedAnchors, ["Privacy_ScreenCapture", "Privacy_ScreenCapture"])
        verify(findChild(step, "pollTimer").running)
        SetupFixture.setAnswers(true, true, true)
        tryVerify(() => shown(step, "grantedRow"), 2000)
        verify(!shown(step, "manualInstructions"))
    }

    function test_aScreenRequestThatSucceedsOpensNothing() {
        const step = makeStep(screenStep, false)
        SetupFixture.setAnswers(true, true, true)
        mouseClick(findChild(step, "permissionButton"))
        verify(shown(step, "grantedRow"))
        verify(!step.requestFailed)
        compare(SetupFixture.openedAnchors, [])
    }
}
