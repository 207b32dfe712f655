import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The statistics page over AppState, the engine's stats requests answered by
// the local server.
TestCase {
    id: testCase
    name: "StatsView"
    when: windowShown
    visible: true  // the pages draw inside the test case
    width: 720
    height: 720

    Component {
        id: pageComponent
        StatsView {
            width: testCase.width
            height: testCase.height
        }
    }

    function answerFor(period) {
        PagesFixture.answer("GET /v1/stats", 200, JSON.stringify({
            period: period, total_sessions: 1234, dictation_sessions: 1200, assistant_requests: 34,
            dictation_seconds: 3725, words_dictated: 56789, time_saved_seconds: 7260, money_saved: 18.5 }))
        PagesFixture.answer("GET /v1/stats/daily", 200, JSON.stringify({ period: period, days: [
            { date: "2024-05-01", dictation_sessions: 3, assistant_requests: 2, dictation_seconds: 60, words_dictated: 90 },
            { date: "2024-05-02", dictation_sessions: 5, assistant_requests: 0, dictation_seconds: 80, words_dictated: 120 },
            { date: "2024-05-04", dictation_sessions: 1, assistant_requests: 1, dictation_seconds: 20, words_dictated: 30 }] }))
    }

    // `count` days from the 1st of January 2022, each used.
    function longDailyAnswer(count) {
        const days = []
        for (let i = 0; i < count; ++i) {
            const date = new Date(Date.UTC(2022, 0, 1 + i)).toISOString().slice(0, 10)
            days.push({ date: date, dictation_sessions: 1 + i % 5, assistant_requests: i % 3,
                        dictation_seconds: 60, words_dictated: 90 })
        }
        return JSON.stringify({ period: "all", days: days })
    }

    // Which of the content area's blocks shows.
    function shown(page) {
        const names = ["skeletonGrid", "figures", "statsEmptyState"]
        return names.filter(name => findChild(page, name).visible).join(",")
    }

    function test_loadingThenFigures() {
        answerFor("month")
        const page = createTemporaryObject(pageComponent, testCase)
        compare(shown(page), "skeletonGrid")
        tryCompare(page.page, "content", StatsPageModel.Figures)
        compare(shown(page), "figures")
        compare(findChild(page, "statsErrorBanner").shown, false)
        compare(findChild(findChild(page, "totalSessionsCard"), "value").text, "1,234")
        compare(findChild(findChild(page, "wordsCard"), "value").text, "56,789")
        tryCompare(findChild(page, "dailyChart"), "visible", true)
    }

    function test_periodSwitches() {
        answerFor("month")
        const page = createTemporaryObject(pageComponent, testCase)
        tryCompare(page.page, "content", StatsPageModel.Figures)
        answerFor("week")
        mouseClick(findChild(page, "period_week"))
        compare(page.page.selectedPeriod, "week")
        verify(findChild(page, "period_week").isSelected)
        compare(findChild(page, "period_month").isSelected, false)
        compare(shown(page), "skeletonGrid")
        tryCompare(page.page, "content", StatsPageModel.Figures)
        compare(page.page.figures.period, "week")
        // The selected period again asks again.
        mouseClick(findChild(page, "period_week"))
        compare(shown(page), "skeletonGrid")
        tryCompare(page.page, "content", StatsPageModel.Figures)
    }

    // Three years of days draw a column a month, their labels apart.
    function test_aLongPeriodDrawsLabelsThatDoNotOverlap() {
        answerFor("all")
        PagesFixture.answer("GET /v1/stats/daily", 200, longDailyAnswer(1100))
        const page = createTemporaryObject(pageComponent, testCase)
        page.page.selectPeriod("all")
        tryCompare(AppState.dailyStats, "count", 1100)
        tryCompare(page.page, "content", StatsPageModel.Figures)
        const chart = findChild(page, "dailyChart")
        tryCompare(chart, "visible", true)
        const columns = findChild(chart, "columns")
        tryCompare(columns, "count", 37)
        const marks = findChild(chart, "dateMarks")
        tryVerify(() => marks.count > 1)
        waitForRendering(chart)
        const area = findChild(chart, "chartArea")
        let previousRight = -Infinity
        for (let i = 0; i < marks.count; ++i) {
            const label = findChild(marks.itemAt(i), "dateLabel")
            const left = label.mapToItem(area, 0, 0).x
            verify(label.text.length > 0)
            verify(left >= previousRight, label.text + " overlaps the label before it")
            previousRight = left + label.width
        }
        verify(previousRight <= area.width + 30)
        grabImage(page).save(PagesFixture.screenshotPath("page-stats-three-years.png"))
    }

    function test_errorThenRetry() {
        PagesFixture.answer("GET /v1/stats", 500, "down")
        PagesFixture.answer("GET /v1/stats/daily", 500, "down")
        const page = createTemporaryObject(pageComponent, testCase)
        page.page.selectPeriod("today")
        const banner = findChild(page, "statsErrorBanner")
        tryCompare(banner, "shown", true)
        compare(shown(page), "")
        verify(findChild(banner, "errorMessage").text.length > 0)
        answerFor("today")
        mouseClick(findChild(banner, "retryButton"))
        compare(banner.shown, false)
        compare(shown(page), "skeletonGrid")
        tryCompare(page.page, "content", StatsPageModel.Figures)
        compare(shown(page), "figures")
    }

    function test_undecodableFigures() {
        PagesFixture.answer("GET /v1/stats", 200, "{\"period\":\"all\"}")
        const page = createTemporaryObject(pageComponent, testCase)
        page.page.selectPeriod("all")
        const banner = findChild(page, "statsErrorBanner")
        tryCompare(banner, "shown", true)
        compare(findChild(banner, "errorMessage").text, "Failed to parse stats")
    }
}
