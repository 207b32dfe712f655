import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The flow as the user clicks through it in a window at the main window's
// minimum size: header, main button, the survey's chips and what they gate.
TestCase {
    id: testCase
    name: "OnboardingFlow"
    when: windowShown
    visible: true
    width: 960
    height: 640

    readonly property color accent: Theme.colorFromHex("4F46E5")
    readonly property var stepViews: ["WelcomeStepView", "HearAboutStepView", "TypingContextStepView",
        "AccessibilityStepView", "MicrophoneStepView", "ScreenRecordingStepView", "FnKeyTestStepView",
        "TryStylesStepView", "SpeechCleaningStepView", "MistakeFixingStepView", "ActionsClipboardStepView",
        "AssistantDisplayStepView", "AssistantSlackReplyStepView", "AssistantRecipeStepView",
        "AssistantMemoryStepView"]

    Component {
        id: viewComponent

        OnboardingView {
            width: testCase.width
            height: testCase.height
        }
    }

    function openView() {
        const view = createTemporaryObject(viewComponent, testCase)
        restingStep(view, 0)
        return view
    }

    // The view of step `index` once it has come to rest in the middle.
    function restingStep(view, index) {
        let step = null
        tryVerify(() => {
            step = findChild(view, stepViews[index])
            return step !== null && step.slide === 0 && step.opacity === 1
        }, 3000, stepViews[index])
        return step
    }

    function press(view) {
        mouseClick(findChild(view, "continueButton"))
    }

    function advanceTo(view, index) {
        while (view.flow.step < index) {
            if (view.flow.step === 1)
                view.flow.toggleSource("Google")
            if (view.flow.step === 2)
                view.flow.toggleContext("Email")
            press(view)
        }
        return restingStep(view, index)
    }

    // The main button drawn as able to advance (accent, white text) or held
    // back (grey, grey text).
    function verifyButton(view, enabled) {
        const button = findChild(view, "continueButton")
        const label = findChild(view, "continueLabel")
        const grey = ThemeManager.isDark ? Theme.colorFromHex("4A4A4F") : Theme.colorFromHex("E5E5E7")
        const fill = enabled ? accent : grey
        const text = enabled ? Qt.color("white") : Theme.colorFromHex("8E8E93")
        tryVerify(() => Qt.colorEqual(button.color, fill) && Qt.colorEqual(label.color, text), 1000,
                  "button " + button.color + " text " + label.color)
        compare(button.enabled, enabled)
    }

    function verifyHeader(view, number) {
        const header = findChild(view, "progressHeader")
        compare(header.visible, number > 0)
        if (number === 0)
            return
        compare(findChild(header, "progressText").text, "Step " + number + " of 14")
        const track = findChild(header, "progressTrack")
        const fill = findChild(header, "progressFill")
        compare(track.width, testCase.width - 160)
        tryVerify(() => Math.abs(fill.width - track.width * number / 14) < 0.5, 1000, "fill " + fill.width)
    }

    function test_aWalkThroughTheWholeFlow() {
        const view = openView()
        verifyHeader(view, 0)
        compare(findChild(view, "continueLabel").text, "Get Started")
        verifyButton(view, true)
        press(view)

        // Each question holds the button until a chip is chosen; taking the
        // last answer back holds it again, and a press on the grey button
        // does nothing.
        for (const [index, chipName] of [[1, "chip:Reddit"], [2, "chip:Notes"]]) {
            const step = restingStep(view, index)
            verifyHeader(view, index)
            verifyButton(view, false)
            press(view)
            compare(view.flow.step, index)
            const chip = findChild(step, chipName)
            mouseClick(chip)
            verify(chip.isSelected)
            verifyButton(view, true)
            mouseClick(chip)
            verify(!chip.isSelected)
            verifyButton(view, false)
            mouseClick(chip)
            press(view)
        }
        compare(view.flow.selectedSources, ["Reddit"])
        compare(view.flow.selectedContexts, ["Notes"])

        for (let index = 3; index < 15; ++index) {
            restingStep(view, index)
            verifyHeader(view, index)
            compare(findChild(view, "continueLabel").text, index === 14 ? "Start Using Murmurine" : "Continue")
            if (index === 6) {
                verifyButton(view, false)
                OnboardingFixture.sendFnRoleKey(view.Window.window, true)
                OnboardingFixture.sendFnRoleKey(view.Window.window, false)
                verify(view.flow.fnKeyTested)
            }
            verifyButton(view, true)
            compare(AppState.onboardingCompleted, false)
            press(view)
        }
        tryCompare(AppState, "onboardingCompleted", true)
        verify(OnboardingFixture.completionStored())
        compare(view.flow.step, 14)
    }

    function test_bTheHeldButtonIsGreyInBothAppearances() {
        const view = openView()
        advanceTo(view, 1)
        for (const mode of [ThemeManager.AppearanceMode.Dark, ThemeManager.AppearanceMode.Light]) {
            ThemeManager.appearanceMode = mode
            verifyButton(view, false)
        }
    }

    function test_cChipsFillFourColumnsAtTheMinimumWidth() {
        const view = openView()
        for (const [index, width, chipWidth, lastChip, lastColumn, rows] of [
                 [1, 640, (640 - 36) / 4, "chip:Other", 1, 3], [2, 700, (700 - 36) / 4, "chip:Other", 2, 2]]) {
            const step = advanceTo(view, index)
            const grid = findChild(step, "chipGrid")
            compare(grid.width, width)
            compare(grid.columns, 4)
            const last = findChild(step, lastChip)
            compare(last.width, chipWidth)
            compare(last.x, lastColumn * (chipWidth + 12))
            compare(last.y, (rows - 1) * (last.height + 12))
        }
        // The symbols sit in one column of their own, so the labels line up.
        const step = findChild(view, "TypingContextStepView")
        for (const label of ["Messages", "Coding", "Social Media"]) {
            const symbol = findChild(findChild(step, "chip:" + label), "chipSymbol")
            compare(symbol.width, 20)
            compare(symbol.mapToItem(symbol.parent.parent, 0, 0).x, 18)
        }
    }

    function test_dAChipShowsItsChoiceInTheAccent() {
        const view = openView()
        const chip = findChild(advanceTo(view, 1), "chip:Friend")
        compare(chip.border.width, 1)
        mouseClick(chip)
        tryVerify(() => chip.border.width === 2 && Qt.colorEqual(chip.border.color, accent))
        tryVerify(() => Qt.colorEqual(chip.color, Qt.rgba(accent.r, accent.g, accent.b, 0.12)))
        verify(Qt.colorEqual(chip.labelColor, accent))
        mouseClick(chip)
        tryVerify(() => chip.border.width === 1 && Qt.colorEqual(chip.color, Theme.colorFromHex("F7F7F7")))
    }

    function screenshot(view, name, checks) {
        for (const [mode, scheme] of [[ThemeManager.AppearanceMode.Light, "light"],
                                      [ThemeManager.AppearanceMode.Dark, "dark"]]) {
            ThemeManager.appearanceMode = mode
            // The chips and the button let their colours follow the change;
            // the grab draws the frame.
            wait(300)
            const path = OnboardingFixture.screenshotPath("onboarding-" + name + "-" + scheme + ".png")
            grabImage(view).save(path)
            const dark = scheme === "dark"
            const background = dark ? Theme.colorFromHex("21201E") : Theme.colorFromHex("FFFFFF")
            verify(OnboardingFixture.pixelCount(path, background) > 300000, name + " background")
            verify(OnboardingFixture.pixelCount(path, accent) > 10000, name + " the accent button")
            for (const [light, darkColor, least, what] of checks) {
                const color = Theme.colorFromHex(dark ? darkColor : light)
                verify(OnboardingFixture.pixelCount(path, color) > least, name + " " + scheme + ": " + what)
            }
        }
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }

    function test_zScreenshots() {
        const view = openView()
        screenshot(view, "welcome", [["000000", "F3F3F5", 500, "the title"], ["6E6E73", "9B9BA1", 200, "the subtitle"],
                                     ["5E5CE6", "5E5CE6", 100, "the icon"]])
        mouseClick(findChild(advanceTo(view, 1), "chip:YouTube"))
        screenshot(view, "hear-about", [["F7F7F7", "282725", 30000, "the chips"], ["000000", "F3F3F5", 500, "labels"],
                                        ["E5E5E7", "4A4A4F", 1000, "the progress track"]])
        press(view)
        mouseClick(findChild(restingStep(view, 2), "chip:Coding"))
        screenshot(view, "typing-context", [["F7F7F7", "282725", 30000, "the chips"],
                                            ["6E6E73", "9B9BA1", 100, "the symbols"]])
    }
}
