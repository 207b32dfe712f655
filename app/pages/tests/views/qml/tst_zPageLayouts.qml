import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The pages inside the main window at its smallest and its default size, in
// both schemes, with long texts: a row's parts stay inside its card and the
// window, a long application name gives way with an ellipsis, the lifetime
// cells are equal, and a scrolling page shows its last card whole above the
// page's padding. Pixels: the selected sidebar row stands out, and the
// switches show the accent only when on.
TestCase {
    id: testCase
    name: "PageLayouts"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    Component {
        id: frameComponent
        MainLayout {}
    }

    // A window without a class is named by its title.
    readonly property string longApplication: "Quarterly planning notes \u2014 ".repeat(12).slice(0, 300)

    function init() {
        PagesFixture.answer("GET /v1/stats", 200, JSON.stringify({
            period: "all", total_sessions: 1234, dictation_sessions: 1200, assistant_requests: 34,
            dictation_seconds: 3725, words_dictated: 56789, time_saved_seconds: 7260, money_saved: 18.5 }))
        PagesFixture.answer("GET /v1/actions", 200, JSON.stringify({ actions: [
            { id: "a1", name: "New paragraph", trigger_phrase: "new paragraph", enabled: true },
            { id: "a2", name: "Sign-off", trigger_phrase: "sign off", enabled: false,
              description: "Ends the message with your name." }] }))
        PagesFixture.fillHistoryFrom(12, testCase.longApplication)
    }
    function cleanup() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
        AppState.navigate(SidebarItem.Dashboard)
    }

    function sizes() {
        const rows = []
        for (const size of [[960, 640], [1200, 800]])
            for (const dark of [false, true])
                rows.push({ tag: size.join("x") + (dark ? " dark" : " light"), w: size[0], h: size[1], dark: dark })
        return rows
    }
    function open(data, item) {
        ThemeManager.appearanceMode = data.dark ? ThemeManager.AppearanceMode.Dark : ThemeManager.AppearanceMode.Light
        AppState.navigate(item)
        return createTemporaryObject(frameComponent, testCase, { width: data.w, height: data.h })
    }
    function named(root, name) {
        const item = findChild(root, name)
        verify(item, name)
        return item
    }
    // The scroller of a page built on PageScrollView.
    function scrollerOf(frame) {
        return named(frame, "pageColumn").parent.parent
    }
    function save(frame, name, data) {
        grabImage(frame).save(PagesFixture.screenshotPath("layout-" + name + "-" + data.tag.replace(" ", "-") + ".png"))
    }

    // Every part of a row inside its card and the page; the name elided.
    function verifyRow(row, page, parts) {
        tryVerify(() => PagesFixture.itemsOutside(row).length === 0, 3000,
                  "outside the row: " + PagesFixture.itemsOutside(row))
        for (const part of parts) {
            const item = named(row, part)
            verify(item.visible && item.width > 0, part)
            const right = item.mapToItem(page, item.width, 0).x
            verify(right <= page.width - 24 + 0.5, part + " ends at " + right + " of " + page.width)
        }
    }

    function test_historyRows_data() { return sizes() }
    function test_historyRows(data) {
        const frame = open(data, SidebarItem.History)
        const page = named(frame, "detailPage")
        const list = named(frame, "historyList")
        tryVerify(() => list.itemAtIndex(0) !== null, 5000)
        const row = list.itemAtIndex(0)
        tryVerify(() => named(row, "appName").truncated, 2000, "the name elided")
        verifyRow(row, page, ["age", "duration", "appIcon", "appName", "wordCount", "copyButton"])
        verify(named(row, "appName").width > 40, "some of the name shows")
        save(frame, "history", data)
    }

    function test_dashboard_data() { return sizes() }
    function test_dashboard(data) {
        const frame = open(data, SidebarItem.Dashboard)
        const page = named(frame, "detailPage")
        const rows = named(frame, "recentRows")
        tryVerify(() => findChild(rows, "sessionApp") !== null, 5000)
        const detail = findChild(rows, "sessionApp")
        tryVerify(() => detail.truncated, 2000, "the name elided")
        let row = detail
        while (!("targetApp" in row))
            row = row.parent
        verifyRow(row, page, ["sessionApp", "sessionWords"])

        // Three equal cells, their content centred.
        const strip = named(frame, "lifetimeStrip")
        tryVerify(() => strip.parent.visible, 5000, "the all-time figures")
        const cells = ["sessionsItem", "timeSavedItem", "moneySavedItem"].map(name => named(strip, name))
        for (const cell of cells) {
            compare(cell.width, cells[0].width)
            const content = named(cell, "cellContent")
            const centre = content.mapToItem(cell, content.width / 2, 0).x
            verify(Math.abs(centre - cell.width / 2) <= 1, "centred: " + centre + " of " + cell.width)
        }
        tryVerify(() => PagesFixture.itemsOutside(strip).length === 0, 3000,
                  "outside the strip: " + PagesFixture.itemsOutside(strip))
        verifyScrollsToItsPadding(frame, page)
        save(frame, "dashboard", data)
    }

    function verifyScrollsToItsPadding(frame, page) {
        const scroller = scrollerOf(frame)
        const column = named(frame, "pageColumn")
        tryVerify(() => scroller.contentHeight === column.height + 48, 5000,
                  "content " + scroller.contentHeight + " for " + column.height)
        scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height)
        const bottom = column.mapToItem(scroller, 0, column.height).y
        verify(Math.abs(bottom - (scroller.height - 24)) <= 0.5 || scroller.contentHeight <= scroller.height,
               "the last card ends " + (scroller.height - bottom) + " above the edge")
        tryVerify(() => PagesFixture.itemsOutside(column).length === 0, 3000,
                  "outside the column: " + PagesFixture.itemsOutside(column))
    }

    function test_scrollingPages_data() {
        const rows = []
        for (const size of sizes())
            for (const page of [["help", SidebarItem.Help], ["settings", SidebarItem.Settings],
                                ["actions", SidebarItem.Actions], ["account", SidebarItem.Account]])
                rows.push(Object.assign({}, size, { tag: page[0] + " " + size.tag, name: page[0], item: page[1] }))
        return rows
    }
    function test_scrollingPages(data) {
        const frame = open(data, data.item)
        if (data.name === "actions")
            tryVerify(() => findChild(frame, "actionSwitch") !== null, 5000, "the actions")
        verifyScrollsToItsPadding(frame, named(frame, "detailPage"))
        save(frame, data.name, data)
    }

    // The selected row against the sidebar's own colour, in the window.
    function test_selectedSidebarRowStandsOut_data() { return sizes() }
    function test_selectedSidebarRowStandsOut(data) {
        const frame = open(data, SidebarItem.History)
        const row = named(frame, "sidebarRow_HistoryView")
        const other = named(frame, "sidebarRow_StatsView")
        waitForRendering(frame)
        const image = grabImage(frame)
        const selected = row.mapToItem(frame, row.width - 6, row.height / 2)
        const plain = other.mapToItem(frame, other.width - 6, other.height / 2)
        const ratio = PagesFixture.contrastRatio(String(image.pixel(selected.x, selected.y)),
                                                 String(image.pixel(plain.x, plain.y)))
        verify(ratio >= 1.2, "the selected row's contrast: " + ratio)
    }

    // Off, the track is a grey; on, the accent.
    function test_switchesShowTheirState_data() { return sizes().slice(0, 2) }
    function test_switchesShowTheirState(data) {
        const frame = open(data, SidebarItem.Actions)
        tryVerify(() => findChild(frame, "actionSwitch") !== null, 5000, "the actions")
        const list = named(frame, "commandRows").parent
        let on = null
        let off = null
        for (const toggle of findAll(list, "actionSwitch")) {
            if (toggle.checked) on = toggle
            else off = toggle
        }
        verify(on && off, "one switch of each")
        waitForRendering(frame)
        const image = grabImage(frame)
        const colourOf = toggle => {
            const track = named(toggle, "track")
            // Beside the knob, which sits at the end of the state.
            const point = track.mapToItem(frame, toggle.checked ? 7 : track.width - 7, track.height / 2)
            return Qt.color(String(image.pixel(point.x, point.y)))
        }
        const accent = Theme.accent
        const near = (a, b) => Math.abs(a.r - b.r) < 0.03 && Math.abs(a.g - b.g) < 0.03 && Math.abs(a.b - b.b) < 0.03
        verify(near(colourOf(on), accent), "on: " + colourOf(on))
        verify(!near(colourOf(off), accent), "off: " + colourOf(off))
        verify(PagesFixture.contrastRatio(colourOf(off), Theme.cardBackground) >= 1.3, "off shows on the card")
    }

    function findAll(root, name) {
        const found = []
        const visit = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === name)
                    found.push(child)
                visit(child)
            }
        }
        visit(root)
        return found
    }
}
