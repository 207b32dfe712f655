import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The actions-and-clipboard step: one click copies a sample text and marks
// it; a dictation shows what the server returned.
OnboardingTestCase {
    id: testCase
    name: "ActionsClipboardStep"

    readonly property int actionsClipboard: 10

    function markedItems(step: Item): list<int> {
        return [0, 1, 2].filter(index => findChild(step, "clipItem" + index).marked)
    }

    function test_aAClickCopiesTheItemAloneAndMarksIt() {
        const step = openStep(actionsClipboard)
        const items = step.flow.clipItems
        compare(items.length, 3)
        compare(markedItems(step), [])
        verify(findChild(step, "tryPlaceholder").visible)

        mouseClick(findChild(step, "clipItem0"))
        compare(DictationFixture.clipboardText(), items[0])
        compare(DictationFixture.clipboardFormats(), ["text/plain"])
        compare(markedItems(step), [0])

        mouseClick(findChild(step, "clipItem2"))
        compare(DictationFixture.clipboardText(), items[2])
        compare(markedItems(step), [2])

        DictationFixture.copyElsewhere("copied in another application")
        compare(markedItems(step), [2], "the mark stays")
        mouseClick(findChild(step, "clipItem2"))
        compare(DictationFixture.clipboardText(), items[2], "copied again")
        compare(markedItems(step), [2])
    }

    function test_bTheItemsFitOnOneLine() {
        const step = openStep(actionsClipboard)
        let width = 0
        for (const index of [0, 1, 2])
            width += findChild(step, "clipItem" + index).width + 10
        verify(width <= 520, width)
        compare(step.flow.clipItems[1], "murmurine.app")
    }

    function test_cADictationShowsTheServersText() {
        const step = openStep(actionsClipboard, () => { AppState.onboardingTranscribedText = "said before" })
        compare(step.tryText, "")
        dictate("")
        verify(findChild(step, "tryPlaceholder").visible)
        dictate("Please send the report to maren@example.com by tomorrow.")
        tryVerify(() => !findChild(step, "tryPlaceholder").visible)
        compare(findChild(step, "tryResultText").text, "Please send the report to maren@example.com by tomorrow.")
        dictate("send report to **insert clipboard**")
        compare(findChild(step, "tryResultText").text, "send report to **insert clipboard**")
    }

    function test_dThePasteboardOutlivesTheStep() {
        const step = openStep(actionsClipboard)
        mouseClick(findChild(step, "clipItem1"))
        step.flow.advance()
        compare(step.flow.step, actionsClipboard + 1)
        compare(DictationFixture.clipboardText(), "murmurine.app")
    }

    function test_zScreenshots() {
        const step = openStep(actionsClipboard)
        mouseClick(findChild(step, "clipItem0"))
        dictate("Please send the report to maren@example.com by tomorrow.")
        tryCompare(findChild(step, "tryResult"), "opacity", 1)
        screenshots(step, "actions-clipboard", step.accent)
    }
}
