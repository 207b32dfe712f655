import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// Each page in the light and the dark scheme, on the window's background:
// sampled pixels prove the content is drawn, and the screenshots stay with
// the test output.
TestCase {
    id: testCase
    name: "PageScreenshots"
    when: windowShown
    visible: true  // the pages draw inside the test case
    width: 760
    height: 860

    Component {
        id: frameComponent
        Rectangle {
            property Component page
            width: testCase.width
            height: testCase.height
            color: Theme.windowBackground

            Loader {
                anchors.fill: parent
                sourceComponent: parent.page
            }
        }
    }
    Component { id: dashboard; DashboardView {} }
    Component { id: dictation; DictationView {} }
    Component { id: history; HistoryView {} }
    Component { id: stats; StatsView {} }

    function cleanup() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }

    // The dashboard asks for the all-time figures, the stats page for the month.
    function feedData(period) {
        PagesFixture.answer("GET /v1/stats", 200, JSON.stringify({
            period: period, total_sessions: 1234, dictation_sessions: 1200, assistant_requests: 34,
            dictation_seconds: 3725, words_dictated: 56789, time_saved_seconds: 7260, money_saved: 18.5 }))
        PagesFixture.answer("GET /v1/stats/daily", 200, JSON.stringify({ period: period, days: [
            { date: "2024-05-01", dictation_sessions: 3, assistant_requests: 2, dictation_seconds: 60, words_dictated: 90 },
            { date: "2024-05-02", dictation_sessions: 5, assistant_requests: 0, dictation_seconds: 80, words_dictated: 120 },
            { date: "2024-05-03", dictation_sessions: 2, assistant_requests: 4, dictation_seconds: 80, words_dictated: 120 },
            { date: "2024-05-05", dictation_sessions: 1, assistant_requests: 1, dictation_seconds: 20, words_dictated: 30 }] }))
        PagesFixture.fillHistory(12)
    }

    // The scheme's window, card and accent colours.
    function colours(dark) {
        return dark ? { window: "#21201e", card: "#282725" } : { window: "#ffffff", card: "#f7f7f7" }
    }

    function near(actual, expected) {
        const e = Qt.color(expected)
        return Math.abs(actual.r - e.r) < 0.02 && Math.abs(actual.g - e.g) < 0.02 && Math.abs(actual.b - e.b) < 0.02
    }

    // A point of the item named `name`, in the frame's image.
    function pointIn(frame, name, x, y) {
        const item = findChild(frame, name)
        verify(item, name)
        verify(item.visible, name + " is hidden")
        return item.mapToItem(frame, x, y)
    }

    function test_pages_data() {
        const rows = []
        for (const dark of [false, true]) {
            const scheme = dark ? "dark" : "light"
            rows.push({ tag: "dashboard " + scheme, page: dashboard, dark: dark, ready: "recentRows",
                        card: ["lifetimeStrip", 8, 8] })
            rows.push({ tag: "dictation " + scheme, page: dictation, dark: dark, ready: "outputCard",
                        card: ["outputCard", 8, 8] })
            rows.push({ tag: "history " + scheme, page: history, dark: dark, ready: "historyList",
                        card: ["entryText", -4, 0] })
            rows.push({ tag: "stats " + scheme, page: stats, dark: dark, ready: "figures",
                        card: ["totalSessionsCard", 4, 4] })
        }
        return rows
    }
    function test_pages(data) {
        feedData(data.page === dashboard ? "all" : "month")
        ThemeManager.appearanceMode = data.dark ? ThemeManager.AppearanceMode.Dark : ThemeManager.AppearanceMode.Light
        const frame = createTemporaryObject(frameComponent, testCase, { page: data.page })
        tryVerify(() => findChild(frame, data.ready) && findChild(frame, data.ready).visible, 5000, data.ready)
        if (data.page === dashboard)
            tryVerify(() => findChild(frame, "lifetimeStrip").parent.visible, 5000, "the all-time figures")
        wait(400)  // the rows' and the chart's entrances
        waitForRendering(frame)
        const image = grabImage(frame)
        image.save(PagesFixture.screenshotPath("page-" + data.tag.replace(" ", "-") + ".png"))

        const expected = colours(data.dark)
        verify(near(image.pixel(2, 2), expected.window), "window background: " + image.pixel(2, 2))
        const card = pointIn(frame, data.card[0], data.card[1], data.card[2])
        verify(near(image.pixel(card.x, card.y), expected.card), data.card[0] + ": " + image.pixel(card.x, card.y))
        // A blank or half-drawn page has a handful of colours.
        const seen = new Set()
        for (let y = 0; y < image.height; y += 6)
            for (let x = 0; x < image.width; x += 6)
                seen.add(String(image.pixel(x, y)))
        verify(seen.size > 40, "colours: " + seen.size)
    }
}
