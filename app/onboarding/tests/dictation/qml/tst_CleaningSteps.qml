import QtQuick
import QtTest
import Murmurine

// The speech-cleaning and mistake-fixing steps: each shows the latest
// dictated text in place of the one before.
OnboardingTestCase {
    id: testCase
    name: "CleaningSteps"

    function steps_data() {
        return [
            { tag: "speech cleaning", raw: 8, name: "speech-cleaning",
              placeholder: "Hold " + AppState.fnKeyLabel + " and speak — Murmurine will clean your speech" },
            { tag: "mistake fixing", raw: 9, name: "mistake-fixing",
              placeholder: "Hold " + AppState.fnKeyLabel + " and speak — Murmurine will fix your corrections" }
        ]
    }

    function test_aThePlaceholderWaitsForADictation_data() { return steps_data() }
    function test_aThePlaceholderWaitsForADictation(data) {
        const step = openStep(data.raw, () => { AppState.onboardingTranscribedText = "said before" })
        compare(findChild(step, "tryPlaceholderText").text, data.placeholder)
        verify(findChild(step, "tryPlaceholder").visible)
        verify(!findChild(step, "tryResult").visible)
        compare(step.tryText, "", "a text from before the step is not shown")
        dictate("")
        verify(!findChild(step, "tryResult").visible, "an empty text changes nothing")
    }

    function test_bEachDictationReplacesTheLast_data() { return steps_data() }
    function test_bEachDictationReplacesTheLast(data) {
        const step = openStep(data.raw)
        const result = findChild(step, "tryResult")
        dictate("Let's go to the cinema")
        tryCompare(result, "opacity", 1)
        tryVerify(() => !findChild(step, "tryPlaceholder").visible)
        dictate("I will go on Wednesday")
        compare(findChild(step, "tryResultText").text, "I will go on Wednesday")
        compare(result.opacity, 1, "the card stays; no fade")
        dictate("I will go on Wednesday")
        compare(findChild(step, "tryResultText").text, "I will go on Wednesday")
        dictate("")
        compare(findChild(step, "tryResultText").text, "I will go on Wednesday")
    }

    function test_cTextsAreShownAsTyped_data() { return steps_data() }
    function test_cTextsAreShownAsTyped(data) {
        const step = openStep(data.raw)
        const typed = "*not bold* <i>not italic</i> [not](a link) " + "and long ".repeat(30)
        dictate(typed)
        const text = findChild(step, "tryResultText")
        compare(text.text, typed)
        compare(text.textFormat, Text.PlainText)
        verify(text.lineCount > 1, "a long text wraps")
        verify(findChild(step, "tryResult").width <= 520)
    }

    function test_zScreenshots_data() { return steps_data() }
    function test_zScreenshots(data) {
        const step = openStep(data.raw)
        dictate("Let's go to the cinema on Wednesday")
        tryCompare(findChild(step, "tryResult"), "opacity", 1)
        screenshots(step, data.name, step.accent)
    }
}
