import QtQuick
import QtTest
import Murmurine

// What the panels' contents show for their texts: the newest words of a
// long transcription, the confirmation's detail, the scrolling display text
// and the toast's two lines.
TestCase {
    id: testCase
    name: "PanelContents"
    when: windowShown
    visible: true
    width: 600
    height: 500

    Component {
        id: confirmationComponent
        ConfirmationContent {
            width: 420
            icon: "checkmark.circle.fill"
            headline: "Preference saved"
            color: "#4CAF50"
        }
    }
    Component {
        id: displayComponent
        DisplayContent {
            width: 420
        }
    }
    Component {
        id: toastComponent
        ErrorToastView {}
    }

    function test_confirmationDetail_data() {
        return [
            { tag: "none", detail: "", shown: false, lines: 0 },
            { tag: "short", detail: "tone \u2192 formal", shown: true, lines: 1 },
            { tag: "more than four lines", detail: "one\ntwo\nthree\nfour\nfive\nsix", shown: true, lines: 4 },
        ]
    }
    function test_confirmationDetail(data) {
        const confirmation = createTemporaryObject(confirmationComponent, testCase, { detail: data.detail })
        const detail = findChild(confirmation, "detail")
        compare(detail.visible, data.shown)
        // Server text is shown as it stands, never as markup.
        compare(detail.textFormat, Text.PlainText)
        compare(findChild(confirmation, "headline").textFormat, Text.PlainText)
        compare(confirmation.children[1].visible, data.shown)  // the divider above it
        if (data.shown) {
            compare(detail.lineCount, data.lines)
            compare(detail.truncated, data.lines === 4)
        }
    }

    function test_displayScrollsPastThreeHundred_data() {
        return [
            { tag: "short", html: "It is 3 pm.", height: -1, scrolls: false },
            { tag: "tall", html: "<div style=\"white-space:pre-wrap\">" + "line\n".repeat(60) + "</div>", height: 300, scrolls: true },
        ]
    }
    function test_displayScrollsPastThreeHundred(data) {
        const display = createTemporaryObject(displayComponent, testCase, { html: data.html })
        const text = findChild(display, "displayText")
        if (data.height > 0)
            compare(display.implicitHeight, data.height)
        else
            compare(display.implicitHeight, text.implicitHeight + 27)
        compare(display.children[0].contentHeight > display.height, data.scrolls)
    }

    function test_toastShowsTwoLinesAtMost() {
        const toast = createTemporaryObject(toastComponent, testCase, { message: "Failed to build input stream:\nthe device\nis busy" })
        const message = findChild(toast, "message")
        compare(message.lineCount, 2)
        verify(message.truncated)
        // Its ideal width is that of its longest line, unwrapped.
        const wide = createTemporaryObject(toastComponent, testCase, { message: "word ".repeat(100) })
        verify(wide.implicitWidth > 1000)
    }

    function test_toastShowsMarkupAsText() {
        const toast = createTemporaryObject(toastComponent, testCase, { message: "<b>bold</b>" })
        compare(findChild(toast, "message").textFormat, Text.PlainText)
    }
}
