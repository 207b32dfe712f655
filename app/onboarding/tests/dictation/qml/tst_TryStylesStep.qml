import QtQuick
import QtTest
import Murmurine

// The try-styles step: a chosen mock application collects dictated texts.
OnboardingTestCase {
    id: testCase
    name: "TryStylesStep"

    readonly property int tryStyles: 7

    function choose(step: Item, name: string): Item {
        mouseClick(findChild(step, "layoutButton" + name))
        const mock = findChild(step, "stylePreview").current
        compare(mock.objectName, "expandedLayout" + name)
        tryCompare(mock, "opacity", 1)
        return mock
    }

    // The texts of the messages the user sent, oldest first.
    function sentTexts(mock: Item): list<string> {
        return Array.from(findChild(mock, "msgBottom").parent.children)
            .filter(item => item.objectName === "sentMessage").map(bubble => bubble.text)
    }

    function test_aNothingChosenShowsTheEmptyPreviewAndDictationsGoNowhere() {
        const step = openStep(tryStyles)
        verify(findChild(step, "emptyPreview").visible)
        for (const name of ["Mail", "Note", "Message"])
            verify(!findChild(findChild(step, "layoutButton" + name), "selectedChevron").visible, name)
        dictate("lost words")
        const mock = choose(step, "Mail")
        compare(mock.editorText, "")
        verify(findChild(findChild(step, "layoutButtonMail"), "selectedChevron").visible)
        tryVerify(() => !findChild(step, "emptyPreview").visible)
    }

    function test_bATextFromBeforeTheStepIsNotShown() {
        const step = openStep(tryStyles, () => { AppState.onboardingTranscribedText = "from the Fn-key test" })
        compare(AppState.onboardingTranscribedText, "")
        compare(choose(step, "Note").editorText, "")
    }

    function test_cDictatedTextsAreAppended_data() {
        const cases = [
            { tag: "two words", typed: "", texts: ["hello", "world"], expected: "hello world" },
            { tag: "after typed text ending in a space", typed: "Dear ", texts: ["Maren"], expected: "Dear  Maren" },
            { tag: "an empty text changes nothing", typed: "kept", texts: [""], expected: "kept" },
            { tag: "the same sentence twice", typed: "", texts: ["Same.", "Same."], expected: "Same. Same." },
            { tag: "formatting shown as typed", typed: "", texts: ["**bold** <b>x</b> [link](y)"],
              expected: "**bold** <b>x</b> [link](y)" }
        ]
        const rows = []
        for (const layout of [["Mail", "styleEditor"], ["Note", "styleEditor"], ["Message", "messageField"]]) {
            for (const row of cases)
                rows.push(Object.assign({}, row, { tag: layout[0] + ": " + row.tag, layout: layout[0],
                                                   editor: layout[1] }))
        }
        return rows
    }
    function test_cDictatedTextsAreAppended(data) {
        const mock = choose(openStep(tryStyles), data.layout)
        mock.editorText = data.typed
        for (const text of data.texts)
            dictate(text)
        compare(mock.editorText, data.expected)
        compare(findChild(mock, data.editor).text, data.expected)
    }

    function test_dTheEditorTakesTheFocusSoonAfterItAppears() {
        const step = openStep(tryStyles)
        const mock = choose(step, "Mail")
        tryVerify(() => findChild(mock, "styleEditor").activeFocus, 2000)
        dictate("hello")
        const editor = findChild(mock, "styleEditor")
        compare(editor.cursorPosition, 5, "the cursor follows the dictation")
    }

    function test_eAnotherLayoutStartsAfresh() {
        const step = openStep(tryStyles)
        choose(step, "Mail")
        dictate("in the mail")
        choose(step, "Note")
        compare(step.flow.selectedStyleLayout, "Note")
        const mail = choose(step, "Mail")
        compare(mail.editorText, "")
        verify(findChild(mail, "styleEditor").text === "")
        dictate("once")
        compare(mail.editorText, "once", "only the mail on screen takes it")
    }

    function test_fTheChatSendsOnlyWhatTheUserSends() {
        const step = openStep(tryStyles)
        const mock = choose(step, "Message")
        const field = findChild(mock, "messageField")
        const sendButton = findChild(mock, "sendButton")
        verify(!sendButton.enabled, "grey while the field is empty")
        dictate("we can meet at 4")
        compare(field.text, "we can meet at 4")
        compare(sentTexts(mock), [], "a dictation is not sent")

        tryVerify(() => field.activeFocus, 2000)
        keyClick(Qt.Key_Return)
        compare(sentTexts(mock), ["we can meet at 4"])
        compare(field.text, "")
        compare(mock.editorText, "")

        mock.editorText = "   "
        verify(sendButton.enabled, "spaces enable the button")
        mouseClick(sendButton)
        compare(mock.editorText, "   ", "and stay unsent")

        mock.editorText = "\n  see you  there \n"
        mouseClick(sendButton)
        compare(sentTexts(mock), ["we can meet at 4", "see you  there"])
    }

    function test_gManyMessagesScrollToTheLast() {
        const step = openStep(tryStyles)
        const mock = choose(step, "Message")
        tryVerify(() => findChild(mock, "messageField").activeFocus, 2000)
        for (let i = 0; i < 8; ++i) {
            mock.editorText = "message " + i
            keyClick(Qt.Key_Return)
        }
        compare(sentTexts(mock).length, 8)
        const conversation = findChild(mock, "conversation")
        tryVerify(() => conversation.contentHeight > conversation.height)
        tryVerify(() => Math.abs(conversation.contentY - (conversation.contentHeight - conversation.height)) < 1)
    }

    function test_hOnlyTheThreeLayoutNamesMakeALayout() {
        compare(StyleLayouts.all.map(layout => layout.name), ["Mail", "Note", "Message"])
        compare(StyleLayouts.named("Note").icon, "note.text")
        for (const raw of ["", "mail", "Mail ", "Chat"])
            compare(StyleLayouts.named(raw).name, undefined, raw)
    }

    function test_zScreenshots() {
        const step = openStep(tryStyles)
        const mock = choose(step, "Mail")
        dictate("Hi Maren, I will miss our meeting. Please send me the documents. Best")
        screenshots(step, "try-styles", Theme.colorFromHex("3B82F6"))
    }
}
