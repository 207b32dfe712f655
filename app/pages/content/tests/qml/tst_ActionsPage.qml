import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The actions page over the real engine: the list it asks for, the switches
// that hold the stored state until the server's new list, and the banner.
TestCase {
    id: testCase
    name: "ActionsPage"
    when: windowShown
    visible: true
    width: 760
    height: 680

    function actionsJson(secondEnabled) {
        return JSON.stringify({ actions: [
            { id: "insert_clipboard", name: "Clipboard", trigger_phrase: "insert clipboard", enabled: true,
              description: "Pastes what you copied." },
            { id: "a2", name: "New paragraph", enabled: secondEnabled },
            { id: "a3", name: "Sign-off", trigger_phrase: "<b>x</b>", description: "<i>markup</i>", enabled: false }
        ] })
    }

    Component {
        id: frameComponent

        ContentPageFrame {}
    }
    Component {
        id: pageComponent

        ActionsView {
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
    function openPageWithActions() {
        ContentFixture.answer("GET /v1/actions", 200, actionsJson(true))
        const page = openPage()
        tryCompare(AppState.serverActions, "count", 3)
        return page
    }
    function row(page, id) {
        // The rows come a frame after the list when the machine is busy.
        tryVerify(() => findChild(page, "row_" + id) !== null, 5000, "row " + id)
        const found = findChild(page, "row_" + id)
        return found
    }

    function init() {
        ContentFixture.answer("GET /v1/actions", 200, '{"actions":[]}')
        const start = ContentFixture.apiRequests().length
        AppState.engineBridge.fetchActions()
        tryVerify(() => requestsSince(start).length === 1)
        tryCompare(AppState.serverActions, "count", 0)
        wait(50)
        AppState.clearActionsError()
    }

    function test_appearAsksOnceWithPlaceholdersUntilTheAnswerEvenAnEmptyOne() {
        const start = ContentFixture.apiRequests().length
        const frame = createTemporaryObject(frameComponent, testCase)
        const page = createTemporaryObject(pageComponent, frame)
        // Asked, and nothing came back yet.
        verify(page.page.isLoading)
        verify(findChild(page, "skeletonRows").visible)
        tryVerify(() => requestsSince(start).length === 1)
        compare(requestsSince(start)[0].route, "GET /v1/actions")
        tryCompare(findChild(page, "skeletonRows"), "visible", false)
        verify(!findChild(page, "countBadge").visible)
        verify(!findChild(page, "actionsErrorBanner").shown)

        openPageWithActions()
        const again = ContentFixture.apiRequests().length
        openPage()
        wait(200)
        compare(requestsSince(again).length, 0)
    }

    function test_rowsShowIconPhraseAndDescriptionAsPlainText() {
        const page = openPageWithActions()
        verify(!findChild(page, "skeletonRows").visible)
        tryCompare(findChild(page, "countBadge"), "visible", true)
        compare(findChild(row(page, "insert_clipboard"), "commandIcon").name, "doc.on.clipboard")
        compare(findChild(row(page, "a2"), "commandIcon").name, "bolt.circle")
        compare(findChild(row(page, "insert_clipboard"), "phrase").text, '"insert clipboard"')
        compare(findChild(row(page, "a2"), "phrase").text, '"New paragraph"')
        verify(!findChild(row(page, "a2"), "description").visible)
        const phrase = findChild(row(page, "a3"), "phrase")
        compare(phrase.text, '"<b>x</b>"')
        compare(phrase.textFormat, Text.PlainText)
        compare(findChild(row(page, "a3"), "description").textFormat, Text.PlainText)
        verify(findChild(row(page, "insert_clipboard"), "separator").visible)
        verify(findChild(row(page, "a2"), "separator").visible)
        verify(!findChild(row(page, "a3"), "separator").visible)
        verify(row(page, "a3").tint === Theme.tertiaryText)
        verify(row(page, "a2").tint === Theme.accent)
    }

    function test_aSwitchHoldsTheStoredStateUntilTheNewList() {
        const page = openPageWithActions()
        ContentFixture.answer("PUT /v1/actions/{id}", 200, '{"ok":true}')
        ContentFixture.answer("GET /v1/actions", 200, actionsJson(false))
        const toggle = findChild(row(page, "a2"), "actionSwitch")
        const start = ContentFixture.apiRequests().length
        mouseClick(toggle)
        mouseClick(toggle)
        verify(toggle.checked)
        // Each accepted switch is followed by a fetch of the list, in any order.
        const puts = () => requestsSince(start).filter(request => request.route === "PUT /v1/actions/{id}")
        tryVerify(() => puts().length === 2)
        for (const request of puts()) {
            compare(request.path, "/v1/actions/a2")
            compare(JSON.parse(request.body), { enabled: false })
        }
        tryCompare(toggle, "checked", false)
        compare(row(page, "a2").tint, Theme.tertiaryText)
        verify(!findChild(page, "actionsErrorBanner").shown)
    }

    function test_aRefusedSwitchShowsTheServersAnswerLiterally() {
        const page = openPageWithActions()
        ContentFixture.answer("PUT /v1/actions/{id}", 500, "<b>x</b>")
        const toggle = findChild(row(page, "a2"), "actionSwitch")
        const banner = findChild(page, "actionsErrorBanner")
        mouseClick(toggle)
        tryCompare(banner, "shown", true)
        const message = findChild(banner, "errorMessage")
        compare(message.text, "Failed to toggle action (500 Internal Server Error): <b>x</b>")
        compare(message.textFormat, Text.PlainText)
        verify(toggle.checked)
        mouseClick(toggle)
        compare(banner.shown, false)
        tryCompare(banner, "shown", true)
    }

    function test_aFailedFetchShowsTheBannerAndRefreshAndRetryAskAgain() {
        ContentFixture.answer("GET /v1/actions", 500, "{}")
        const start = ContentFixture.apiRequests().length
        const page = openPage()
        const banner = findChild(page, "actionsErrorBanner")
        tryCompare(banner, "shown", true)
        compare(findChild(banner, "errorMessage").text, "Failed to load actions (500 Internal Server Error)")
        verify(!findChild(page, "skeletonRows").visible)
        verify(!findChild(page, "countBadge").visible)

        mouseClick(findChild(page, "refreshButton"))
        compare(banner.shown, false)
        tryCompare(banner, "shown", true)
        ContentFixture.answer("GET /v1/actions", 200, '{"list":[]}')
        waitForRendering(page)  // the banner laid out again
        mouseClick(findChild(banner, "retryButton"))
        compare(banner.shown, false)
        tryCompare(findChild(banner, "errorMessage"), "text", "Failed to parse actions")
        compare(requestsSince(start).length, 3)
    }

    // A long list builds the rows in sight only and scrolls inside its card.
    function test_aLongListBuildsOnlyTheRowsInSight() {
        const actions = []
        for (let i = 0; i < 5000; ++i)
            actions.push({ id: "long" + i, name: "Action " + i, trigger_phrase: "do " + i, enabled: i % 2 === 0 })
        ContentFixture.answer("GET /v1/actions", 200, JSON.stringify({ actions: actions }))
        const page = openPage()
        tryCompare(AppState.serverActions, "count", 5000)
        const list = findChild(page, "commandRows")
        tryVerify(() => list.count === 5000 && findChild(page, "row_long0") !== null)
        verify(list.interactive)
        verify(list.height <= page.height)
        verify(list.contentItem.children.length < 60, "rows built: " + list.contentItem.children.length)
        list.positionViewAtEnd()
        tryVerify(() => findChild(page, "row_long4999") !== null)
        verify(!findChild(row(page, "long4999"), "separator").visible)
        verify(list.contentItem.children.length < 60, "rows built: " + list.contentItem.children.length)
    }

    function test_howToUseOpensAndCloses() {
        const page = openPage()
        const header = findChild(page, "howToUseHeader")
        const text = findChild(page, "howToUseText")
        compare(findChild(page, "chevron").name, "chevron.down")
        verify(!text.visible)
        mouseClick(header)
        compare(findChild(page, "chevron").name, "chevron.up")
        tryVerify(() => text.visible && text.opacity === 1)
        mouseClick(header)
        tryVerify(() => !text.visible)
    }

    function test_zScreenshots() {
        const page = openPageWithActions()
        mouseClick(findChild(page, "howToUseHeader"))
        wait(300)
        for (const [mode, scheme] of [[ThemeManager.AppearanceMode.Light, "light"],
                                      [ThemeManager.AppearanceMode.Dark, "dark"]]) {
            ThemeManager.appearanceMode = mode
            waitForRendering(page)
            const path = ContentFixture.screenshotPath("actions-" + scheme + ".png")
            grabImage(page.parent).save(path)
            verify(ContentFixture.pixelCount(path, Theme.windowBackground) > 100000, "background")
            verify(ContentFixture.pixelCount(path, Theme.primaryText) > 40, "title and texts")
            verify(ContentFixture.pixelCount(path, Theme.accent) > 40, "enabled actions and the badge")
        }
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }
}
