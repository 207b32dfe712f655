import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The Fn-key test where the desktop gives no key source: the Fn-role key
// pressed in the application's own window still passes it.
TestCase {
    id: testCase
    name: "FnKeyTestStep"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    OnboardingController {
        id: onboardingFlow
        appState: AppState
    }
    Component {
        id: fnStep
        FnKeyTestStepView { flow: onboardingFlow; accent: "#4F46E5"; stepName: "FnKeyTestStepView" }
    }

    function test_holdingTheKeyInTheWindowPassesTheTest() {
        const step = createTemporaryObject(fnStep, testCase)
        verify(findChild(step, "pressHint").visible)
        compare(findChild(step, "pressHint").text, "Press and hold the " + AppState.fnKeyLabel + " key on your keyboard")
        compare(findChild(step, "fnKeyLabel").text, AppState.fnKeyLabel)
        verify(!onboardingFlow.fnKeyTested)
        // Another key changes nothing.
        keyPress(Qt.Key_Shift)
        keyRelease(Qt.Key_Shift)
        verify(!step.held)

        SetupFixture.sendFnRoleKey(testCase.Window.window, true)
        verify(step.held)
        verify(onboardingFlow.fnKeyTested)
        verify(!findChild(step, "pressHint").visible)
        verify(!findChild(step, "keyWorking").visible)

        SetupFixture.sendFnRoleKey(testCase.Window.window, false)
        verify(!step.held)
        tryVerify(() => findChild(step, "keyWorking").opacity === 1)
        verify(onboardingFlow.fnKeyTested)
    }
}
