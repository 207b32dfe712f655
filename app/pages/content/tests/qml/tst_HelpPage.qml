import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The help page names the keys that work on this desktop.
TestCase {
    id: testCase
    name: "HelpPage"
    when: windowShown
    visible: true
    width: 760
    height: 680

    Component {
        id: frameComponent

        ContentPageFrame {}
    }
    Component {
        id: pageComponent

        HelpView {
            anchors.fill: parent
        }
    }

    function openPage() {
        const frame = createTemporaryObject(frameComponent, testCase)
        const page = createTemporaryObject(pageComponent, frame)
        tryVerify(() => !isPolishScheduled(page))
        return page
    }
    function test_theShortcutsAreTheKeysOfThisDesktop() {
        const page = openPage()
        compare(findChild(page, "dictationShortcut").keys, [AppState.fnKeyLabel])
        compare(findChild(page, "assistantShortcut").keys, ["Ctrl", "Space"])
        const dictation = findChild(findChild(page, "help_Dictation"), "description").text
        // The key starts on a hold or a double tap, never on a single press.
        verify(dictation.startsWith("Hold " + AppState.fnKeyLabel + " and speak, then let go"), dictation)
        verify(dictation.includes("double-tap " + AppState.fnKeyLabel), dictation)
        verify(dictation.includes("Ctrl+Shift+D"), dictation)
        verify(findChild(findChild(page, "help_Assistant"), "description").text.startsWith("Press Ctrl+Space,"))
    }

    function test_hoveringATopicFadesItsHighlightIn() {
        const page = openPage()
        const card = findChild(page, "help_Actions")
        const highlight = findChild(card, "highlight")
        compare(highlight.opacity, 0)
        mouseMove(card, 30, 20)
        tryCompare(highlight, "opacity", 0.04)
        mouseMove(page, 2, 2)
        tryCompare(highlight, "opacity", 0)
    }

    function test_zScreenshots() {
        const page = openPage()
        for (const [mode, scheme] of [[ThemeManager.AppearanceMode.Light, "light"],
                                      [ThemeManager.AppearanceMode.Dark, "dark"]]) {
            ThemeManager.appearanceMode = mode
            waitForRendering(page)
            const path = ContentFixture.screenshotPath("help-" + scheme + ".png")
            grabImage(page.parent).save(path)
            verify(ContentFixture.pixelCount(path, Theme.windowBackground) > 100000, "background")
            verify(ContentFixture.pixelCount(path, Theme.primaryText) > 40, "titles")
            verify(ContentFixture.pixelCount(path, Theme.green) > 10, "the dictation topic's green")
            verify(ContentFixture.pixelCount(path, Theme.orange) > 10, "the troubleshooting orange")
        }
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }
}
