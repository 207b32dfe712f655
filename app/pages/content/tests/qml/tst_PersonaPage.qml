import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The persona page over the real engine: the list it asks for, switching and
// deleting a preference by its id, and the banner.
TestCase {
    id: testCase
    name: "PersonaPage"
    when: windowShown
    visible: true
    width: 760
    height: 680

    readonly property string preferences: JSON.stringify({ preferences: [
        { id: "p1", key: "tone", display_name: "Email tone", value: "Professional but sincere", enabled: true },
        { id: "p2", key: "sign_off", value: "<b>Best</b>", enabled: true },
        { id: "p3", key: "nickname", display_name: "", value: "Ada", enabled: false }
    ] })

    Component {
        id: frameComponent

        ContentPageFrame {}
    }
    Component {
        id: pageComponent

        PreferencesView {
            anchors.fill: parent
        }
    }

    function requestsSince(start) {
        return ContentFixture.apiRequests().slice(start)
    }
    function openPage() {
        const frame = createTemporaryObject(frameComponent, testCase)
        const page = createTemporaryObject(pageComponent, frame)
        tryVerify(() => !isPolishScheduled(page))
        return page
    }
    function openPageWithPreferences() {
        ContentFixture.answer("GET /v1/preferences", 200, testCase.preferences)
        const page = openPage()
        tryCompare(AppState.userPreferences, "count", 3)
        return page
    }
    function hoveredRow(page, id) {
        // The rows come a frame after the list when the machine is busy.
        tryVerify(() => findChild(page, "row_" + id) !== null, 5000, "row " + id)
        const row = findChild(page, "row_" + id)
        mouseMove(row, 60, row.height / 2)
        tryVerify(() => findChild(row, "preferenceSwitch").enabled)
        return row
    }

    function init() {
        ContentFixture.answer("GET /v1/preferences", 200, '{"preferences":[]}')
        const start = ContentFixture.apiRequests().length
        AppState.engineBridge.fetchPreferences()
        tryVerify(() => requestsSince(start).length === 1)
        tryCompare(AppState.userPreferences, "count", 0)
        wait(50)
        AppState.clearPreferencesError()
    }

    function test_appearAsksOnceWhileEmptyThenShowsTheRows() {
        ContentFixture.answer("GET /v1/preferences", 200, testCase.preferences)
        const start = ContentFixture.apiRequests().length
        const page = openPage()
        verify(findChild(page, "preferencesEmptyState").visible)
        tryCompare(AppState.userPreferences, "count", 3)
        compare(requestsSince(start).length, 1)
        compare(requestsSince(start)[0].route, "GET /v1/preferences")
        verify(!findChild(page, "preferencesEmptyState").visible)
        compare(findChild(page, "entryCount").text, "3 entries")

        const again = ContentFixture.apiRequests().length
        openPage()
        wait(200)
        compare(requestsSince(again).length, 0)
    }

    function test_rowsShowTitleAndValueAsPlainText() {
        const page = openPageWithPreferences()
        tryVerify(() => findChild(page, "row_p2") !== null, 5000)
        compare(findChild(findChild(page, "row_p1"), "title").text, "Email tone")
        compare(findChild(findChild(page, "row_p2"), "title").text, "sign_off")
        compare(findChild(findChild(page, "row_p3"), "title").text, "")
        const value = findChild(findChild(page, "row_p2"), "value")
        compare(value.text, "<b>Best</b>")
        compare(value.textFormat, Text.PlainText)
        compare(findChild(page, "row_p3").tint, Theme.tertiaryText)
    }

    function test_aSwitchSendsTheIdAndHoldsTheStoredStateUntilTheAnswer() {
        const page = openPageWithPreferences()
        ContentFixture.answer("PATCH /v1/preferences/{id}/toggle", 200,
                              '{"id":"p1","key":"tone","display_name":"Email tone","value":"Professional but sincere","enabled":false}')
        const row = hoveredRow(page, "p1")
        const toggle = findChild(row, "preferenceSwitch")
        const start = ContentFixture.apiRequests().length
        mouseClick(toggle)
        verify(toggle.checked)
        tryVerify(() => requestsSince(start).length === 1)
        compare(requestsSince(start)[0].path, "/v1/preferences/p1/toggle")
        compare(JSON.parse(requestsSince(start)[0].body), { enabled: false })
        tryCompare(toggle, "checked", false)
        compare(row.tint, Theme.tertiaryText)
    }

    function test_aFailedSwitchShowsItsTextAndTheNextSwitchClearsIt() {
        const page = openPageWithPreferences()
        ContentFixture.answer("PATCH /v1/preferences/{id}/toggle", 500, "{}")
        const toggle = findChild(hoveredRow(page, "p1"), "preferenceSwitch")
        const banner = findChild(page, "preferencesErrorBanner")
        mouseClick(toggle)
        tryCompare(banner, "shown", true)
        compare(findChild(banner, "errorMessage").text, "Failed to toggle preference (500 Internal Server Error)")
        verify(toggle.checked)
        hoveredRow(page, "p1")  // the banner moved the row from under the pointer
        mouseClick(toggle)
        compare(banner.shown, false)
        tryCompare(banner, "shown", true)
    }

    function test_deleteSendsTheIdLeavesTheBannerAndTheRowGoesWithTheAnswer() {
        const page = openPageWithPreferences()
        ContentFixture.answer("DELETE /v1/preferences/{id}", 404, "{}")
        const banner = findChild(page, "preferencesErrorBanner")
        mouseClick(findChild(hoveredRow(page, "p2"), "deleteButton"))
        tryCompare(banner, "shown", true)
        compare(findChild(banner, "errorMessage").text, "Failed to delete preference (404 Not Found)")
        verify(findChild(page, "row_p2"))

        ContentFixture.answer("DELETE /v1/preferences/{id}", 204, "")
        const start = ContentFixture.apiRequests().length
        mouseClick(findChild(hoveredRow(page, "p2"), "deleteButton"))
        verify(banner.shown)
        tryVerify(() => requestsSince(start).length === 1)
        compare(requestsSince(start)[0].path, "/v1/preferences/p2")
        tryCompare(AppState.userPreferences, "count", 2)
        tryVerify(() => findChild(page, "row_p2") === null)
        verify(banner.shown)
    }

    function test_failedLoadsShowTheirTextsAndRefreshAndRetryAskAgain() {
        ContentFixture.answer("GET /v1/preferences", 500, "{}")
        const start = ContentFixture.apiRequests().length
        const page = openPage()
        const banner = findChild(page, "preferencesErrorBanner")
        tryCompare(banner, "shown", true)
        compare(findChild(banner, "errorMessage").text, "Failed to load preferences (500 Internal Server Error)")
        verify(findChild(page, "preferencesEmptyState").visible)

        ContentFixture.answer("GET /v1/preferences", 200, "not json")
        mouseClick(findChild(page, "refreshButton"))
        compare(banner.shown, false)
        tryCompare(banner, "shown", true)
        compare(findChild(banner, "errorMessage").text, "Failed to parse preferences")
        waitForRendering(page)  // the banner laid out again
        mouseClick(findChild(banner, "retryButton"))
        compare(banner.shown, false)
        tryCompare(banner, "shown", true)
        compare(requestsSince(start).length, 3)
    }

    // A long list builds the rows in sight only and scrolls on its own.
    function test_aLongListBuildsOnlyTheRowsInSight() {
        const preferences = []
        for (let i = 0; i < 5000; ++i)
            preferences.push({ id: "long" + i, key: "k" + i, display_name: "Preference " + i, value: "v", enabled: true })
        ContentFixture.answer("GET /v1/preferences", 200, JSON.stringify({ preferences: preferences }))
        const page = openPage()
        tryCompare(AppState.userPreferences, "count", 5000)
        const list = findChild(page, "preferencesList")
        tryVerify(() => list.count === 5000 && list.contentItem.children.length > 0)
        verify(list.interactive)
        verify(list.height <= page.height)
        verify(list.contentItem.children.length < 60, "rows built: " + list.contentItem.children.length)
    }

    function test_zScreenshots() {
        const page = openPageWithPreferences()
        wait(300)
        for (const [mode, scheme] of [[ThemeManager.AppearanceMode.Light, "light"],
                                      [ThemeManager.AppearanceMode.Dark, "dark"]]) {
            ThemeManager.appearanceMode = mode
            waitForRendering(page)
            const path = ContentFixture.screenshotPath("persona-" + scheme + ".png")
            grabImage(page.parent).save(path)
            verify(ContentFixture.pixelCount(path, Theme.windowBackground) > 100000, "background")
            verify(ContentFixture.pixelCount(path, Theme.primaryText) > 40, "title and texts")
            verify(ContentFixture.pixelCount(path, Theme.colorFromHex("A855F7")) > 10, "the purple of enabled rows")
        }
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }
}
