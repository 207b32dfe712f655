import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The four setup steps inside the flow, in light and dark.
TestCase {
    id: testCase
    name: "SetupScreenshots"
    when: windowShown
    visible: true
    width: 1000
    height: 900

    Component {
        id: viewComponent
        OnboardingView { width: 1000; height: 900 }
    }

    function test_screenshots() {
        // A missing Accessibility and screen capture, a microphone found.
        SetupFixture.setAnswers(false, true, false)
        const view = createTemporaryObject(viewComponent, testCase)
        view.flow.selectedSources = ["Friend"]
        view.flow.selectedContexts = ["Email"]
        for (let i = 0; i < 3; ++i)
            view.flow.advance()
        for (const name of ["accessibility", "microphone", "screen-recording", "fn-key-test"]) {
            wait(500)
            for (const [mode, scheme] of [[ThemeManager.AppearanceMode.Light, "light"],
                                          [ThemeManager.AppearanceMode.Dark, "dark"]]) {
                ThemeManager.appearanceMode = mode
                waitForRendering(view)
                const path = SetupFixture.screenshotPath("onboarding-" + name + "-" + scheme + ".png")
                grabImage(view).save(path)
                verify(SetupFixture.pixelCount(path, Theme.colorFromHex(scheme === "dark" ? "21201E" : "FFFFFF")) > 100000,
                       "background")
            }
            ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
            if (name !== "fn-key-test")
                view.flow.advance()
        }
    }
}
