import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The history page over AppState's history: rows fifty at a time, clearing,
// copying a row's text.
TestCase {
    id: testCase
    name: "HistoryView"
    when: windowShown
    visible: true  // the pages draw inside the test case
    width: 720
    height: 640

    Component {
        id: pageComponent
        HistoryView {
            width: testCase.width
            height: testCase.height
        }
    }

    function makePage(entryCount) {
        PagesFixture.fillHistory(entryCount)
        return createTemporaryObject(pageComponent, testCase)
    }

    // Rows shown after each scroll to the end of the list.
    function test_loadsMoreAtTheEnd_data() {
        return [
            { tag: "30 entries", entries: 30, counts: [30, 30] },
            { tag: "120 entries", entries: 120, counts: [50, 100, 120, 120] }
        ]
    }
    function test_loadsMoreAtTheEnd(data) {
        const page = makePage(data.entries)
        const list = findChild(page, "historyList")
        compare(list.count, data.counts[0])
        // Only the rows on screen are built.
        verify(list.contentItem.children.length < 15)
        for (let i = 1; i < data.counts.length; ++i) {
            list.positionViewAtEnd()
            tryCompare(list, "count", data.counts[i])
            wait(50)
            compare(list.count, data.counts[i])
        }
    }

    function test_emptyHistory() {
        const page = makePage(0)
        compare(findChild(page, "clearHistoryButton").visible, false)
        compare(findChild(page, "historyList").visible, false)
        const empty = findChild(page, "emptyState")
        verify(empty.visible)
        compare(empty.title, "No transcriptions yet")
    }

    function test_clearingWritesAnEmptyHistory() {
        const page = makePage(200)
        const list = findChild(page, "historyList")
        list.positionViewAtEnd()
        tryCompare(list, "count", 100)
        list.positionViewAtEnd()
        tryCompare(list, "count", 150)
        const button = findChild(page, "clearHistoryButton")
        verify(button.visible)
        mouseClick(button)
        compare(AppState.transcriptionHistory.count, 0)
        compare(PagesFixture.historyFileText(), "[]")
        compare(page.rows.limit, 50)
        compare(button.visible, false)
        verify(findChild(page, "emptyState").visible)
    }

    function test_copyPutsTheTextOnTheClipboard() {
        const page = makePage(3)
        const list = findChild(page, "historyList")
        waitForRendering(list)
        // The rows are laid out on a later frame when the machine is busy.
        tryVerify(() => list.itemAtIndex(1) !== null && findChild(list.itemAtIndex(1), "copyButton") !== null, 5000)
        const row = list.itemAtIndex(1)
        const copy = findChild(row, "copyButton")
        mouseClick(copy)
        compare(PagesFixture.clipboardText(), row.text)
        verify(row.text.startsWith("Entry 1:"))
        compare(copy.copied, true)
        tryCompare(copy, "copied", false, 3000)
    }
}
