import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The setup steps at the smallest window, 960x640, in both schemes, with
// every permission missing: each step scrolls inside the space above the
// Continue button and nothing of it is drawn under the button. Where the
// desktop has no settings program, no button offers to open one and the
// steps show the way by hand.
TestCase {
    id: testCase
    name: "SetupSmallWindow"
    when: windowShown
    visible: true
    width: 960
    height: 640

    Component {
        id: viewComponent
        OnboardingView { width: 960; height: 640 }
    }

    function cleanup() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
        SetupFixture.setSettingsProgramFound(true)
    }

    function shown(step, name) {
        const item = findChild(step, name)
        return item !== null && item.visible && (item.parent === null || item.parent.visible)
    }

    function test_stepsFitAboveTheButton_data() {
        const rows = []
        for (const dark of [false, true])
            for (const found of [true, false])
                rows.push({ tag: (dark ? "dark" : "light") + (found ? "" : " without settings program"),
                            dark: dark, found: found })
        return rows
    }
    function test_stepsFitAboveTheButton(data) {
        ThemeManager.appearanceMode = data.dark ? ThemeManager.AppearanceMode.Dark : ThemeManager.AppearanceMode.Light
        SetupFixture.setAnswers(false, false, false)
        SetupFixture.setSettingsProgramFound(data.found)
        const view = createTemporaryObject(viewComponent, testCase)
        view.flow.selectedSources = ["Friend"]
        view.flow.selectedContexts = ["Email"]
        for (let i = 0; i < 3; ++i)
            view.flow.advance()
        const stage = findChild(view, "stepStage")
        const button = findChild(view, "continueButton")
        for (const name of ["AccessibilityStepView", "MicrophoneStepView", "ScreenRecordingStepView"]) {
            tryVerify(() => stage.current && stage.current.objectName === name && stage.current.slide === 0, 3000, name)
            const step = stage.current
            if (name === "ScreenRecordingStepView")
                findChild(step, "permissionButton").clicked()
            verify(shown(step, "manualInstructions"), name + ": the way by hand")
            compare(shown(step, name === "ScreenRecordingStepView" ? "openSettingsButton" : "permissionButton"),
                    data.found, name + ": the settings button")

            // The stage ends above the button; a taller step scrolls in it.
            const stageBottom = stage.mapToItem(view, 0, stage.height).y
            verify(stageBottom <= button.mapToItem(view, 0, 0).y, name + ": stage ends at " + stageBottom)
            verify(stage.clip, "the stage clips")
            tryVerify(() => stage.contentHeight >= step.height, 2000, name + ": scrolls its whole height")
            stage.contentY = stage.contentHeight - stage.height
            const stepBottom = step.mapToItem(view, 0, step.height).y
            verify(stepBottom <= stageBottom + 0.5, name + ": its end shows above the button, " + stepBottom)
            const path = SetupFixture.screenshotPath("onboarding-960x640-" + name + "-" + data.tag.replace(/ /g, "-")
                                                     + ".png")
            grabImage(view).save(path)
            stage.contentY = 0
            view.flow.advance()
        }
    }
}
