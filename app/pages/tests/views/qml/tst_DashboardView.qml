import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The dashboard over AppState: the all-time strip, the tip, the recent
// sessions and the back and forward buttons.
TestCase {
    id: testCase
    name: "DashboardView"
    when: windowShown
    visible: true  // the pages draw inside the test case
    width: 720
    height: 900

    Component {
        id: pageComponent
        DashboardView {
            width: testCase.width
            height: testCase.height
        }
    }

    function test_lifetimeStrip() {
        PagesFixture.answer("GET /v1/stats", 200, JSON.stringify({
            period: "all", total_sessions: 1234567, dictation_sessions: 1234000, assistant_requests: 567,
            dictation_seconds: 90000, words_dictated: 2000000, time_saved_seconds: 5400, money_saved: 1234.5 }))
        PagesFixture.fillHistory(0)
        const page = createTemporaryObject(pageComponent, testCase)
        const strip = findChild(page, "lifetimeStrip")
        tryCompare(strip.parent, "visible", true)
        compare(findChild(findChild(page, "sessionsItem"), "value").text, "1,234,567")
        compare(findChild(findChild(page, "timeSavedItem"), "value").text, PageFormat.formatTimeSaved(5400))
        compare(findChild(findChild(page, "moneySavedItem"), "value").text, PageFormat.formatMoney(1234.5))
    }

    function test_tipOfTheDay() {
        const page = createTemporaryObject(pageComponent, testCase)
        const tip = PageFormat.tipOfTheDay()
        compare(findChild(page, "tipTitle").text, tip.title)
        compare(findChild(page, "tipBody").text, tip.body)
        verify(tip.title.length > 0)
        // Keys named are the ones that work here.
        verify(!/⌘|⌥|Cmd|Option/.test(tip.body))
    }

    function test_recentSessions() {
        PagesFixture.fillHistory(0)
        const page = createTemporaryObject(pageComponent, testCase)
        verify(findChild(page, "recentEmptyState").visible)
        compare(findChild(page, "viewAllLink").visible, false)

        PagesFixture.fillHistory(8)
        const rows = findChild(page, "recentRows")
        tryCompare(rows, "count", 5)
        compare(findChild(page, "recentEmptyState").visible, false)
        waitForRendering(rows)
        tryVerify(() => rows.itemAtIndex(0) !== null, 5000)
        verify(findChild(rows.itemAtIndex(0), "sessionText").text.startsWith("Entry 0:"))

        AppState.navigate(SidebarItem.Dashboard)
        mouseClick(findChild(page, "viewAllLink"))
        compare(AppState.selectedNavItem, SidebarItem.History)
    }

    function test_backAndForward() {
        const page = createTemporaryObject(pageComponent, testCase)
        const back = findChild(page, "backButton")
        const forward = findChild(page, "forwardButton")
        AppState.navigate(SidebarItem.Stats)
        AppState.navigate(SidebarItem.Dashboard)
        verify(back.enabled)
        compare(forward.enabled, false)
        mouseClick(back)
        compare(AppState.selectedNavItem, SidebarItem.Stats)
        verify(forward.enabled)
        mouseClick(forward)
        compare(AppState.selectedNavItem, SidebarItem.Dashboard)
        compare(forward.enabled, false)
    }
}
