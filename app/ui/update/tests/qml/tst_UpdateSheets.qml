import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

TestCase {
    id: testCase

    readonly property UpdateManager manager: UpdateFixture.manager

    name: "UpdateSheets"
    when: windowShown
    visible: true
    width: 320
    height: 400

    Component {
        id: alertComponent
        UpdateAlertView {}
    }
    Component {
        id: statusComponent
        UpdateStatusView {}
    }

    function offered() {
        if (manager.canCheckForUpdates)
            manager.checkForUpdates()
        else
            manager.startUpdater()
        tryVerify(() => manager.showUpdateAlert, 5000)
        const sheet = createTemporaryObject(alertComponent, testCase, { manager: manager })
        tryVerify(() => !isPolishScheduled(sheet))
        return sheet
    }

    function test_1_theOfferShowsBothVersions() {
        const sheet = offered()
        compare(findChild(sheet, "title").text, "Update Available")
        compare(findChild(sheet, "message").text, "Murmurine 0.2.0 is available.\nYou are running version 0.1.0.")
        compare(sheet.width, 320)
        // The program's icon fills the place above the title.
        const icon = findChild(sheet, "icon")
        tryCompare(icon, "status", Image.Ready)
        verify(icon.paintedWidth >= 60 && icon.paintedHeight >= 60, icon.paintedWidth + "x" + icon.paintedHeight)
    }

    function test_2_screenshots() {
        const sheet = offered()
        for (const [mode, file] of [[ThemeManager.AppearanceMode.Light, "update-sheet-light.png"],
                                    [ThemeManager.AppearanceMode.Dark, "update-sheet-dark.png"]]) {
            ThemeManager.appearanceMode = mode
            waitForRendering(sheet)
            const image = grabImage(sheet)
            compare(image.pixel(2, 2), ThemeManager.isDark ? Qt.color("#21201E") : Qt.color("#FFFFFF"))
            image.save(UpdateFixture.screenshotPath(file))  // throws when it cannot
        }
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }

    function test_3_cancelDismissesWithoutDownloading() {
        const sheet = offered()
        const handedOver = UpdateFixture.handedOverCount
        mouseClick(findChild(sheet, "cancelButton"))
        verify(!manager.showUpdateAlert)
        compare(manager.pendingVersion, "")
        compare(manager.step, UpdateManager.None)
        compare(UpdateFixture.handedOverCount, handedOver)
    }

    function test_4_updateDownloadsVerifiesAndHandsOver() {
        const sheet = offered()
        const handedOver = UpdateFixture.handedOverCount
        mouseClick(findChild(sheet, "updateButton"))
        verify(!manager.showUpdateAlert)
        const status = createTemporaryObject(statusComponent, testCase, { manager: manager })
        tryCompare(manager, "step", UpdateManager.HandedOver, 5000)
        tryVerify(() => !isPolishScheduled(status))
        compare(UpdateFixture.handedOverCount, handedOver + 1)
        compare(findChild(status, "title").text, "Update Downloaded")
        compare(findChild(status, "stepButton").label, "OK")
        verify(!findChild(status, "progressTrack").visible)
        mouseClick(findChild(status, "stepButton"))
        compare(manager.step, UpdateManager.None)
    }

    // A screen reader presses each button of both sheets, with the same effect
    // as a click.
    function test_5_aScreenReaderPressesTheButtons() {
        let sheet = offered()
        compare(UpdateFixture.press(findChild(sheet, "cancelButton")), "Cancel")
        verify(!manager.showUpdateAlert)
        compare(manager.step, UpdateManager.None)

        sheet = offered()
        compare(UpdateFixture.press(findChild(sheet, "updateButton")), "Update")
        verify(!manager.showUpdateAlert)
        const status = createTemporaryObject(statusComponent, testCase, { manager: manager })
        tryCompare(manager, "step", UpdateManager.HandedOver, 5000)
        compare(UpdateFixture.press(findChild(status, "stepButton")), "OK")
        compare(manager.step, UpdateManager.None)
    }
}
