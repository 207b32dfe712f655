import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The dictation page inside the main window at its smallest and its default
// size, in both schemes: the bars sit under the status line inside the page,
// the status line stays centred, and a 400-word result grows the output card,
// which scrolls into view whole with the page's padding below it.
TestCase {
    id: testCase
    name: "DictationLayout"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    Component {
        id: frameComponent
        MainLayout {}
    }

    readonly property string longDictation: {
        const sentence = "Please move the quarterly review to Thursday afternoon and send the updated slides to everyone"
        const words = []
        while (words.length < 400)
            words.push(...sentence.split(" "))
        return words.slice(0, 400).join(" ") + "."
    }

    function cleanup() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
        AppState.navigate(SidebarItem.Dashboard)
    }

    function named(frame, name) {
        const item = findChild(frame, name)
        verify(item, name)
        return item
    }
    function centreX(item, frame) {
        return item.mapToItem(frame, item.width / 2, 0).x
    }

    function test_layout_data() {
        const rows = []
        for (const size of [[960, 640], [1200, 800]])
            for (const dark of [false, true])
                rows.push({ tag: size.join("x") + (dark ? " dark" : " light"), w: size[0], h: size[1], dark: dark })
        return rows
    }
    function test_layout(data) {
        ThemeManager.appearanceMode = data.dark ? ThemeManager.AppearanceMode.Dark : ThemeManager.AppearanceMode.Light
        AppState.navigate(SidebarItem.Dictation)
        const frame = createTemporaryObject(frameComponent, testCase, { width: data.w, height: data.h })
        const page = named(frame, "detailPage")
        const column = named(frame, "dictationColumn")
        const status = named(frame, "statusLine")

        mouseClick(named(frame, "recordButton"))
        tryCompare(AppState, "isRecording", true)
        const spectrum = named(frame, "spectrum")
        // Once laid out, the bars fill the column's width under the status line.
        tryVerify(() => spectrum.width === column.width, 2000, "the bars' width: " + spectrum.width)
        tryVerify(() => Math.abs(centreX(status, frame) - centreX(column, frame)) <= 1, 2000,
                  "Listening... centred: " + centreX(status, frame) + " " + centreX(column, frame))
        verify(spectrum.mapToItem(frame, 0, 0).y >= status.mapToItem(frame, 0, status.height).y, "bars under the status")
        compare(EngineFixture.itemsOutside(page), [])
        verify(!EngineFixture.overlap(spectrum, named(frame, "sidebarCard")), "bars over the sidebar")

        mouseClick(named(frame, "recordButton"))
        EngineFixture.raiseState(2)
        EngineFixture.raiseFinalTranscription(testCase.longDictation)
        EngineFixture.raiseState(0)
        tryCompare(AppState, "isProcessing", false)
        const card = named(frame, "outputCard")
        const output = named(frame, "outputText")
        const scroller = column.parent.parent.parent
        // Laid out: the whole text in the card, the card in the column, the
        // column and its padding scrolling.
        tryVerify(() => output.height >= output.implicitHeight
                        && output.mapToItem(card, 0, output.height).y <= card.height - 16
                        && column.height >= column.implicitHeight
                        && scroller.contentHeight === column.height + 48, 3000,
                  "text " + output.height + " of " + output.implicitHeight + " in a card of " + card.height
                  + ", column " + column.height + " of " + column.implicitHeight + ", content " + scroller.contentHeight)
        verify(output.height > 200, "a long text: " + output.height)
        compare(EngineFixture.itemsOutside(card), [])

        // Scrolled to the end, the card shows whole above the page's padding.
        scroller.contentY = scroller.contentHeight - scroller.height
        waitForRendering(frame)
        const cardBottom = card.mapToItem(page, 0, card.height).y
        verify(cardBottom <= page.height - 24 + 0.5, "card bottom " + cardBottom + " of " + page.height)
        verify(card.mapToItem(page, 0, 0).y < page.height, "the card on screen")
        grabImage(frame).save(EngineFixture.screenshotPath("dictation-layout-" + data.tag.replace(" ", "-") + ".png"))
    }
}
