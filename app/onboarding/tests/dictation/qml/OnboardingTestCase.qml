import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// A test of one onboarding step in the whole flow at the main window's size:
// the flow is walked forward to the step, as a user would, and dictations
// arrive the way AppState delivers them during the onboarding.
TestCase {
    id: testCase

    when: windowShown
    visible: true
    width: 1200
    height: 800

    Component {
        id: onboardingComponent

        OnboardingView {
            width: testCase.width
            height: testCase.height
        }
    }

    // Opens the onboarding and advances it to the step of raw value `raw`;
    // `beforeArrival(flow)` runs on the step before it.
    function openStep(raw: int, beforeArrival): Item {
        const view = createTemporaryObject(onboardingComponent, testCase)
        const flow = view.flow
        flow.selectedSources = ["Friend"]
        flow.selectedContexts = ["Email"]
        flow.fnKeyTested = true
        while (flow.step < raw - 1)
            flow.advance()
        if (beforeArrival)
            beforeArrival(flow)
        flow.advance()
        const step = findChild(view, flow.stepViewName)
        verify(step, flow.stepViewName)
        tryCompare(step, "opacity", 1)
        tryVerify(() => !isPolishScheduled(step))
        return step
    }

    function cleanup() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }

    // A dictation's final text, as AppState hands it to the onboarding.
    function dictate(text: string) {
        AppState.onboardingTranscribedText = text
        compare(AppState.onboardingTranscribedText, "", "taken and cleared")
    }

    // Both appearances of the window with the step on screen, checked for the
    // window's background and a colour the step must show.
    function screenshots(step: Item, name: string, mustShow: color) {
        const window = step.parent.parent
        for (const [mode, scheme] of [[ThemeManager.AppearanceMode.Light, "light"],
                                      [ThemeManager.AppearanceMode.Dark, "dark"]]) {
            ThemeManager.appearanceMode = mode
            wait(300) // the colour animations of the marked states
            waitForRendering(window)
            const path = DictationFixture.screenshotPath("onboarding-" + name + "-" + scheme + ".png")
            grabImage(window).save(path)
            verify(DictationFixture.pixelCount(path, Theme.windowBackground) > 300000, "background")
            verify(DictationFixture.pixelCount(path, Theme.cardBackground) > 3000, "cards")
            verify(DictationFixture.pixelCount(path, mustShow) > 200, "the step's colour")
        }
    }
}
