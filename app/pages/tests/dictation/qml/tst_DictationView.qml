import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The dictation page through a dictation: idle, recording, stopping (still
// recording while processing starts), processing, and idle with the text.
TestCase {
    id: testCase
    name: "DictationView"
    when: windowShown
    visible: true  // the page draws inside the test case
    width: 720
    height: 640

    Component {
        id: pageComponent
        DictationView {
            width: testCase.width
            height: testCase.height
        }
    }

    // What the page shows, as one line to compare.
    function looks(page) {
        const named = name => findChild(page, name)
        return [named("statusLine").text, named("microphoneSymbol").name,
                named("spectrum").visible ? "bars" : "no bars", named("progress").visible ? "spinner" : "no spinner",
                named("recordButton").title, named("recordButton").enabled ? "enabled" : "disabled",
                named("outputText").text].join(" | ")
    }

    function test_aDictationThroughTheFourStates() {
        const page = createTemporaryObject(pageComponent, testCase)
        compare(looks(page), "Press Ctrl+Shift+D to start | mic | no bars | no spinner | Record | enabled | "
                + "No active session. Press Ctrl+Shift+D to start, then again to stop and paste.")
        mouseClick(findChild(page, "recordButton"))
        tryCompare(AppState, "isRecording", true)
        // No words yet: the last text, or the idle text, in grey.
        compare(looks(page), "Listening... | mic.fill | bars | no spinner | Stop | enabled | "
                + "No active session. Press Ctrl+Shift+D to start, then again to stop and paste.")
        compare(findChild(page, "outputText").color, Theme.secondaryText)
        compare(findChild(page, "microphoneDisc").border.color, Theme.red)

        mouseClick(findChild(page, "recordButton"))
        compare(looks(page), "Processing... | mic.fill | bars | spinner | Stop | disabled | Processing...")

        EngineFixture.raiseState(2)
        tryCompare(AppState, "isRecording", false)
        compare(looks(page), "Processing... | mic | no bars | spinner | Record | disabled | Processing...")
        // A disabled button does nothing.
        mouseClick(findChild(page, "recordButton"))
        verify(AppState.isProcessing)

        EngineFixture.raiseFinalTranscription("Meet me at noon.")
        EngineFixture.raiseState(0)
        tryCompare(AppState, "isProcessing", false)
        compare(looks(page), "Press Ctrl+Shift+D to start | mic | no bars | no spinner | Record | enabled | "
                + "Meet me at noon.")
        compare(findChild(page, "microphoneDisc").border.color, Theme.accent)
        compare(findChild(page, "outputText").color, Theme.primaryText)
    }

    // Dictated text is shown as it was written, never as markup.
    function test_dictatedMarkupShowsAsWritten() {
        const page = createTemporaryObject(pageComponent, testCase)
        mouseClick(findChild(page, "recordButton"))
        tryCompare(AppState, "isRecording", true)
        mouseClick(findChild(page, "recordButton"))
        EngineFixture.raiseState(2)
        EngineFixture.raiseFinalTranscription("<b>noon</b> &amp; <i>later</i>")
        EngineFixture.raiseState(0)
        tryCompare(AppState, "isProcessing", false)
        const output = findChild(page, "outputText")
        compare(output.text, "<b>noon</b> &amp; <i>later</i>")
        compare(output.textFormat, Text.PlainText)
    }
}
