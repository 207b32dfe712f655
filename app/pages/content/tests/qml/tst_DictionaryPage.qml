import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The dictionary page over the real engine: what it asks the local server,
// and how the server's answers and failures show.
TestCase {
    id: testCase
    name: "DictionaryPage"
    when: windowShown
    visible: true
    width: 760
    height: 680

    readonly property string words: '{"entries":[{"id":"v1","word":"Murmurine"},{"id":"v2","word":"<b>x</b>"}]}'
    readonly property string rules: '{"entries":[{"id":"r1","match_text":"btw","replacement":"by the way"}]}'

    Component {
        id: frameComponent

        ContentPageFrame {}
    }
    Component {
        id: pageComponent

        DictionaryView {
            anchors.fill: parent
        }
    }

    function requestsSince(start) {
        return ContentFixture.apiRequests().slice(start)
    }
    function routesSince(start) {
        return requestsSince(start).map(request => request.route)
    }
    // Both lists empty and no error, whatever an earlier test left.
    function emptyLists() {
        ContentFixture.answer("GET /v1/dictionary", 200, '{"entries":[]}')
        ContentFixture.answer("GET /v1/dictionary/replacements", 200, '{"entries":[]}')
        const start = ContentFixture.apiRequests().length
        AppState.engineBridge.vocabFetch()
        AppState.engineBridge.dictionaryFetch()
        tryVerify(() => ContentFixture.apiRequests().length >= start + 2)
        tryCompare(AppState.vocabEntries, "count", 0)
        tryCompare(AppState.dictionaryEntries, "count", 0)
        wait(50)
        AppState.clearVocabError()
        AppState.clearDictionaryError()
    }
    function openPage() {
        const frame = createTemporaryObject(frameComponent, testCase)
        const page = createTemporaryObject(pageComponent, frame)
        tryVerify(() => !isPolishScheduled(page))
        return page
    }
    function openPageWithLists() {
        ContentFixture.answer("GET /v1/dictionary", 200, testCase.words)
        ContentFixture.answer("GET /v1/dictionary/replacements", 200, testCase.rules)
        const page = openPage()
        tryCompare(AppState.vocabEntries, "count", 2)
        tryCompare(AppState.dictionaryEntries, "count", 1)
        return page
    }
    function selectReplacements(page) {
        mouseClick(findChild(page, "tab_replacements"))
        tryVerify(() => findChild(page, "matchField") !== null)
    }
    function hoverRow(page, id) {
        // The rows come a frame after the list when the machine is busy.
        tryVerify(() => findChild(page, "row_" + id) !== null, 5000, "row " + id)
        const row = findChild(page, "row_" + id)
        mouseMove(row, 20, row.height / 2)
        const button = findChild(row, "deleteButton")
        tryVerify(() => button.enabled)
        return button
    }
    function failWith(route, status) {
        ContentFixture.answer(route, status, '{"detail":"no"}')
    }

    function init() {
        emptyLists()
    }

    function test_appearFetchesBothListsWordsFirstAndClearsTheirErrors() {
        failWith("GET /v1/dictionary", 500)
        failWith("GET /v1/dictionary/replacements", 500)
        AppState.engineBridge.vocabFetch()
        AppState.engineBridge.dictionaryFetch()
        tryVerify(() => AppState.vocabError !== undefined && AppState.dictionaryError !== undefined)

        ContentFixture.answer("GET /v1/dictionary", 200, testCase.words)
        ContentFixture.answer("GET /v1/dictionary/replacements", 200, testCase.rules)
        const start = ContentFixture.apiRequests().length
        const page = openPage()
        compare(AppState.vocabError, undefined)
        compare(AppState.dictionaryError, undefined)
        verify(findChild(page, "vocabEmptyState").visible)
        tryVerify(() => requestsSince(start).length === 2)
        // Asked in that order, the two may arrive in either.
        compare(routesSince(start).sort(), ["GET /v1/dictionary", "GET /v1/dictionary/replacements"])
        tryCompare(AppState.dictionaryEntries, "count", 1)
        tryCompare(findChild(page, "entryCount"), "text", "2 entries")
        verify(!findChild(page, "vocabEmptyState").visible)
    }

    function test_appearWithBothListsLoadedAsksForNothing() {
        openPageWithLists()
        const start = ContentFixture.apiRequests().length
        const page = openPage()
        wait(200)
        compare(requestsSince(start).length, 0)
        verify(findChild(page, "row_v1"))
    }

    function test_serverTextsShowAsPlainText() {
        const page = openPageWithLists()
        tryVerify(() => findChild(page, "row_v2") !== null, 5000)
        const chip = findChild(findChild(page, "row_v2"), "chipText")
        compare(chip.text, "<b>x</b>")
        compare(chip.textFormat, Text.PlainText)
        verify(chip.implicitWidth > 40, "the tags are drawn, not applied")
    }

    function test_addWordSendsItTrimmedAndTheRowComesWithTheAnswer() {
        const page = openPageWithLists()
        ContentFixture.answer("POST /v1/dictionary", 200, '{"id":"v3","word":"Kubernetes"}')
        const field = findChild(page, "wordField")
        const button = findChild(page, "addButton")
        field.text = " \t"
        verify(!button.canAdd)
        field.text = "  Kubernetes \t"
        verify(button.canAdd)
        const start = ContentFixture.apiRequests().length
        mouseClick(button)
        compare(field.text, "")
        verify(field.activeFocus)
        compare(AppState.vocabEntries.count, 2)
        tryVerify(() => requestsSince(start).length === 1)
        compare(requestsSince(start)[0].route, "POST /v1/dictionary")
        compare(JSON.parse(requestsSince(start)[0].body), { word: "Kubernetes" })
        tryCompare(AppState.vocabEntries, "count", 3)
        tryVerify(() => findChild(page, "row_v3") !== null)
        compare(findChild(page, "entryCount").text, "3 entries")
    }

    function test_blankTextsAndReturnAddNothing() {
        const page = openPageWithLists()
        const start = ContentFixture.apiRequests().length
        const field = findChild(page, "wordField")
        field.text = "   "
        mouseClick(findChild(page, "addButton"))
        field.text = "Kubernetes"
        field.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(field.text, "Kubernetes")
        selectReplacements(page)
        findChild(page, "matchField").text = "btw"
        findChild(page, "replacementField").text = " \t "
        verify(!findChild(page, "addButton").canAdd)
        mouseClick(findChild(page, "addButton"))
        wait(200)
        compare(requestsSince(start).length, 0)
    }

    function test_addRuleSendsBothTextsTrimmedAndFocusesTheMatchField() {
        const page = openPageWithLists()
        selectReplacements(page)
        ContentFixture.answer("POST /v1/dictionary/replacements", 200,
                              '{"id":"r2","match_text":"asap","replacement":"as soon as possible"}')
        const match = findChild(page, "matchField")
        const replacement = findChild(page, "replacementField")
        match.text = "  asap "
        replacement.text = "\tas soon as possible  "
        replacement.forceActiveFocus()
        const start = ContentFixture.apiRequests().length
        mouseClick(findChild(page, "addButton"))
        compare(match.text, "")
        compare(replacement.text, "")
        verify(match.activeFocus)
        tryVerify(() => requestsSince(start).length === 1)
        compare(JSON.parse(requestsSince(start)[0].body), { match_text: "asap", replacement: "as soon as possible" })
        tryCompare(AppState.dictionaryEntries, "count", 2)
        compare(findChild(page, "entryCount").text, "2 entries")
    }

    function test_deleteSendsTheIdAndTheRowLeavesWithTheAnswer() {
        const page = openPageWithLists()
        failWith("POST /v1/dictionary", 500)
        findChild(page, "wordField").text = "fails"
        mouseClick(findChild(page, "addButton"))
        tryVerify(() => AppState.vocabError !== undefined)

        ContentFixture.answer("DELETE /v1/dictionary/{id}", 204, "")
        const start = ContentFixture.apiRequests().length
        mouseClick(hoverRow(page, "v2"))
        // A delete leaves an earlier error in place, and the row until the answer.
        compare(AppState.vocabError, "Failed to add vocabulary hint (500 Internal Server Error)")
        verify(findChild(page, "row_v2"))
        tryVerify(() => requestsSince(start).length === 1)
        compare(requestsSince(start)[0].route, "DELETE /v1/dictionary/{id}")
        compare(requestsSince(start)[0].path, "/v1/dictionary/v2")
        tryCompare(AppState.vocabEntries, "count", 1)
        tryVerify(() => findChild(page, "row_v2") === null)

        selectReplacements(page)
        ContentFixture.answer("DELETE /v1/dictionary/replacements/{id}", 204, "")
        mouseClick(hoverRow(page, "r1"))
        tryCompare(AppState.dictionaryEntries, "count", 0)
        tryVerify(() => findChild(page, "rulesEmptyState").visible)
    }

    function test_eachFailureShowsItsTextInTheTabsBanner_data() {
        return [
            { tag: "vocabulary fetch", route: "GET /v1/dictionary", status: 500, act: "refresh",
              text: "Failed to load vocabulary hints (500 Internal Server Error)" },
            { tag: "vocabulary add", route: "POST /v1/dictionary", status: 422, act: "add",
              text: "Failed to add vocabulary hint (422 Unprocessable Entity)" },
            { tag: "vocabulary delete", route: "DELETE /v1/dictionary/{id}", status: 404, act: "delete",
              text: "Failed to delete vocabulary hint (404 Not Found)" },
            { tag: "vocabulary undecodable", route: "GET /v1/dictionary", status: 200, act: "refresh",
              body: '{"words":[]}', text: "Failed to parse vocabulary entries" },
            { tag: "rules fetch", route: "GET /v1/dictionary/replacements", status: 503, act: "refresh",
              rules: true, text: "Failed to load dictionary (503 Service Unavailable)" },
            { tag: "rules add", route: "POST /v1/dictionary/replacements", status: 400, act: "add", rules: true,
              text: "Failed to add entry (400 Bad Request)" },
            { tag: "rules delete", route: "DELETE /v1/dictionary/replacements/{id}", status: 500, act: "delete",
              rules: true, text: "Failed to delete entry (500 Internal Server Error)" }
        ]
    }
    function test_eachFailureShowsItsTextInTheTabsBanner(data) {
        const page = openPageWithLists()
        if (data.rules)
            selectReplacements(page)
        ContentFixture.answer(data.route, data.status, data.body || '{"detail":"no"}')
        const banner = findChild(page, data.rules ? "dictionaryErrorBanner" : "vocabErrorBanner")
        if (data.act === "refresh") {
            mouseClick(findChild(page, "refreshButton"))
        } else if (data.act === "add") {
            if (data.rules) {
                findChild(page, "matchField").text = "a"
                findChild(page, "replacementField").text = "b"
            } else {
                findChild(page, "wordField").text = "a"
            }
            mouseClick(findChild(page, "addButton"))
        } else {
            mouseClick(hoverRow(page, data.rules ? "r1" : "v1"))
        }
        tryCompare(banner, "shown", true)
        compare(findChild(banner, "errorMessage").text, data.text)
        compare(AppState.vocabEntries.count, 2)
        compare(AppState.dictionaryEntries.count, 1)
    }

    function test_addAndRetryClearTheBannerBeforeAsking() {
        const page = openPageWithLists()
        failWith("POST /v1/dictionary", 500)
        failWith("GET /v1/dictionary", 500)
        const banner = findChild(page, "vocabErrorBanner")
        findChild(page, "wordField").text = "one"
        mouseClick(findChild(page, "addButton"))
        tryCompare(banner, "shown", true)

        findChild(page, "wordField").text = "two"
        mouseClick(findChild(page, "addButton"))
        compare(banner.shown, false)
        tryCompare(banner, "shown", true)

        const start = ContentFixture.apiRequests().length
        waitForRendering(page)  // the banner laid out again
        mouseClick(findChild(banner, "retryButton"))
        compare(banner.shown, false)
        tryCompare(banner, "shown", true)
        compare(findChild(banner, "errorMessage").text, "Failed to load vocabulary hints (500 Internal Server Error)")
        compare(routesSince(start), ["GET /v1/dictionary"])
    }

    function test_refreshAsksOnlyForTheSelectedTab() {
        const page = openPageWithLists()
        failWith("GET /v1/dictionary", 500)
        mouseClick(findChild(page, "refreshButton"))
        tryVerify(() => AppState.vocabError !== undefined)

        selectReplacements(page)
        const start = ContentFixture.apiRequests().length
        mouseClick(findChild(page, "refreshButton"))
        tryVerify(() => requestsSince(start).length === 1)
        compare(routesSince(start), ["GET /v1/dictionary/replacements"])
        verify(AppState.vocabError !== undefined)
        mouseClick(findChild(page, "tab_vocabulary"))
        tryCompare(findChild(page, "vocabErrorBanner"), "shown", true)
    }

    function test_switchingTabsDropsTheTypedText() {
        const page = openPageWithLists()
        findChild(page, "wordField").text = "half typed"
        selectReplacements(page)
        findChild(page, "matchField").text = "also"
        mouseClick(findChild(page, "tab_vocabulary"))
        tryVerify(() => findChild(page, "wordField") !== null)
        compare(findChild(page, "wordField").text, "")
        selectReplacements(page)
        compare(findChild(page, "matchField").text, "")
    }

    function test_zScreenshots() {
        failWith("GET /v1/dictionary/replacements", 500)
        ContentFixture.answer("GET /v1/dictionary", 200, testCase.words)
        const page = openPage()
        tryCompare(AppState.vocabEntries, "count", 2)
        tryVerify(() => AppState.dictionaryError !== undefined)
        for (const tab of ["vocabulary", "replacements"]) {
            mouseClick(findChild(page, "tab_" + tab))
            wait(300)  // the rows' arrival
            for (const [mode, scheme] of [[ThemeManager.AppearanceMode.Light, "light"],
                                          [ThemeManager.AppearanceMode.Dark, "dark"]]) {
                ThemeManager.appearanceMode = mode
                waitForRendering(page)
                const path = ContentFixture.screenshotPath("dictionary-" + tab + "-" + scheme + ".png")
                grabImage(page.parent).save(path)
                verify(ContentFixture.pixelCount(path, Theme.windowBackground) > 100000, "background")
                verify(ContentFixture.pixelCount(path, Theme.primaryText) > 40, "title and texts")
                verify(ContentFixture.pixelCount(path, Theme.accent) > 10, "the accent of the form")
                if (tab === "replacements")
                    verify(ContentFixture.pixelCount(path, Theme.red) > 10, "the banner's symbol and Retry")
            }
        }
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }
}
