import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The settings page's groups change AppState through its operations.
TestCase {
    id: testCase
    name: "SettingsPage"
    when: windowShown
    visible: true
    width: 760
    height: 1120

    Component {
        id: frameComponent

        PageFrame {}
    }
    Component {
        id: pageComponent

        SettingsView {
            anchors.fill: parent
        }
    }
    SignalSpy {
        id: previewSpy
        signalName: "previewRequested"
    }

    function openPage(properties) {
        // Tall enough for every group.
        const frame = createTemporaryObject(frameComponent, testCase, { height: 1120 })
        const page = createTemporaryObject(pageComponent, frame, properties ?? {})
        tryVerify(() => !isPolishScheduled(page))
        return page
    }

    function test_theFirstThingIsTheGeneralGroupTitle() {
        const page = openPage()
        const title = findChild(page, "generalTitle")
        compare(title.title, "General")
        compare(title.mapToItem(page, 0, 0).y, 24)
    }

    function test_launchAtLoginFollowsTheSetting() {
        const page = openPage()
        const toggle = findChild(page, "launchAtLoginSwitch")
        compare(toggle.checked, false)
        mouseClick(toggle)
        compare(AppState.settings.launchAtLogin, true)
        compare(toggle.checked, true)
        verify(SettingsFixture.loginItemRegistered())
        mouseClick(toggle)
        compare(AppState.settings.launchAtLogin, false)
        verify(!SettingsFixture.loginItemRegistered())
    }

    function test_checkForUpdatesWaitsForTheUpdater() {
        const updates = SettingsFixture.makeUpdateManager()
        const page = openPage({ updateManager: updates })
        const button = findChild(page, "updatesButton")
        compare(button.enabled, false)
        compare(button.opacity, 0.4)
        updates.startUpdater()
        compare(button.enabled, true)
        compare(button.opacity, 1.0)
        // The scheduled check finds no feed; the one the user asks for says so.
        tryCompare(updates, "step", UpdateManager.None)
        mouseClick(button)
        tryVerify(() => updates.step === UpdateManager.Failed, 10000)
        updates.acknowledgeStep()
    }

    function test_withoutAnUpdateManagerTheButtonIsOff() {
        const button = findChild(openPage(), "updatesButton")
        compare(button.enabled, false)
        mouseClick(button)
    }

    function test_aSoundCardSelectsItsStyle() {
        const page = openPage()
        // One pill recording.
        AppState.setSoundEffectStyle("mellow")
        findChild(page, "shortcutsGroup").recorder.toggleRecording("pushToTalk")
        verify(findChild(page, "soundStyle_mellow").isSelected)
        mouseClick(findChild(page, "soundStyle_warm"))
        compare(AppState.settings.soundEffectStyle, "warm")
        verify(findChild(page, "soundStyle_warm").isSelected)
        verify(!findChild(page, "soundStyle_mellow").isSelected)
        mouseClick(findChild(page, "soundStyle_none"))
        compare(AppState.settings.soundEffectStyle, "none")
    }

    function test_restingOnACardPreviewsItOnce() {
        const page = openPage()
        const warm = findChild(page, "soundStyle_warm")
        const resonant = findChild(page, "soundStyle_resonant")
        previewSpy.clear()
        previewSpy.target = warm
        // Leaving before 0.3 s plays nothing.
        mouseMove(warm, 20, 20)
        verify(warm.previewPending)
        mouseMove(page, 2, 2)
        verify(!warm.previewPending)
        wait(400)
        compare(previewSpy.count, 0)
        // Resting plays once.
        mouseMove(warm, 20, 20)
        previewSpy.wait(1000)
        wait(400)
        compare(previewSpy.count, 1)
        compare(previewSpy.signalArguments[0][0], "warm")
        // Moving straight to another card cancels the wait of the first.
        mouseMove(page, 2, 2)
        mouseMove(warm, 20, 20)
        mouseMove(resonant, 20, 20)
        verify(!warm.previewPending)
        verify(resonant.previewPending)
        mouseMove(page, 2, 2)
        previewSpy.target = null
    }

    function test_aPendingPreviewEndsWithThePage() {
        const page = openPage()
        const warm = findChild(page, "soundStyle_warm")
        previewSpy.clear()
        previewSpy.target = warm
        mouseMove(warm, 20, 20)
        verify(warm.previewPending)
        page.destroy()
        wait(400)
        compare(previewSpy.count, 0)
    }

    function test_theDevicePickerListsTheMachinesSources() {
        const page = openPage()
        const picker = findChild(page, "inputDevicePicker")
        AppState.setInputDevice("")
        compare(picker.currentText, "System Default")
        // The test session's virtual microphone.
        const virtualMic = "virtmic"
        tryVerify(() => picker.entries.some(entry => entry.id === virtualMic), 5000)
        verify(!picker.entries.some(entry => entry.id.endsWith(".monitor")))
        const index = picker.entries.findIndex(entry => entry.id === virtualMic)
        picker.activated(index)
        compare(AppState.settings.inputDeviceId, "virtmic")
        compare(picker.currentIndex, index)
        picker.activated(0)
        compare(AppState.settings.inputDeviceId, "")
        // An identifier the machine does not have selects nothing and stays.
        AppState.setInputDevice("gone.mic")
        compare(picker.currentIndex, -1)
        compare(AppState.settings.inputDeviceId, "gone.mic")
        AppState.setInputDevice("")
    }

    function test_aPillRecordsUntilClickedAgain() {
        const page = openPage()
        const pushToTalk = findChild(page, "pushToTalkPill")
        const toggle = findChild(page, "togglePill")
        const recorder = findChild(page, "shortcutsGroup").recorder
        compare(findChild(pushToTalk, "pillText").text, "Hold " + AppState.fnKeyLabel)
        compare(findChild(toggle, "pillText").text, "Double-tap " + AppState.fnKeyLabel)
        verify(!findChild(pushToTalk, "recordingDot").visible)
        mouseClick(pushToTalk)
        compare(recorder.target, "pushToTalk")
        verify(findChild(pushToTalk, "recordingDot").visible)
        compare(findChild(pushToTalk, "pillText").text, "Press keys\u2026")
        compare(findChild(pushToTalk, "pillText").color, Theme.accent)
        // The other pill takes the recording over.
        mouseClick(toggle)
        compare(recorder.target, "toggle")
        verify(!findChild(pushToTalk, "recordingDot").visible)
        mouseClick(toggle)
        compare(recorder.target, "")
        compare(findChild(toggle, "pillText").text, "Double-tap " + AppState.fnKeyLabel)
    }

    function test_restoreDefaultsEndsARecording() {
        const page = openPage()
        const recorder = findChild(page, "shortcutsGroup").recorder
        AppState.setShortcut("toggle", "\u2303K")
        compare(findChild(findChild(page, "togglePill"), "pillText").text, "Ctrl+K")
        mouseClick(findChild(page, "togglePill"))
        mouseClick(findChild(page, "restoreDefaultsButton"))
        compare(recorder.target, "")
        compare(AppState.settings.shortcutToggle, "fn fn")
        compare(AppState.settings.shortcutPushToTalk, "Hold Fn")
        verify(!findChild(page, "shortcutErrorBanner").visible)
    }

    function test_zScreenshots() {
        const page = openPage()
        // One pill recording.
        AppState.setSoundEffectStyle("mellow")
        findChild(page, "shortcutsGroup").recorder.toggleRecording("pushToTalk")
        for (const [mode, scheme] of [[ThemeManager.AppearanceMode.Light, "light"],
                                      [ThemeManager.AppearanceMode.Dark, "dark"]]) {
            ThemeManager.appearanceMode = mode
            waitForRendering(page)
            const path = SettingsFixture.screenshotPath("settings-" + scheme + ".png")
            grabImage(page.parent).save(path)
            verify(SettingsFixture.pixelCount(path, Theme.windowBackground) > 50000, "background")
            verify(SettingsFixture.pixelCount(path, Theme.cardBackground) > 20000, "cards")
            verify(SettingsFixture.pixelCount(path, Theme.sectionRed) > 3, "the audio red")
            verify(SettingsFixture.pixelCount(path, Theme.accent) > 10, "the chosen card's accent")
            verify(SettingsFixture.pixelCount(path, Theme.sectionIndigo) > 3, "the privacy indigo")
        }
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }
}
