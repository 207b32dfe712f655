import QtQuick
import QtQuick.Controls
import Murmurine

// The first-run flow: the progress header, the current step (each step a view
// of its own, made afresh when it comes on screen) and the one main button.
// Only forward: one step per press of the enabled button.
Rectangle {
    id: root

    readonly property color brandGradientStart: Theme.colorFromHex("4F46E5")
    property alias flow: flow

    color: ThemeManager.isDark ? Theme.colorFromHex("21201E") : Theme.colorFromHex("FFFFFF")

    OnboardingController {
        id: flow
        appState: AppState
        // A hidden, closed or minimised window lifts the setup steps' hold on
        // the global shortcuts; showing it again brings the hold back.
        shown: root.Window.visibility !== Window.Hidden && root.Window.visibility !== Window.Minimized
        onStepChanged: stage.show(true)
    }

    OnboardingProgressHeader {
        id: header
        objectName: "progressHeader"
        // Fades in with the first numbered step.
        opacity: flow.numbered ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }
        anchors { top: parent.top; left: parent.left; right: parent.right }
        anchors { topMargin: 28; leftMargin: 80; rightMargin: 80 }
        stepNumber: flow.step
        stepCount: flow.numberedStepCount
        fill: root.brandGradientStart
    }

    // Between the header (when shown) and the button, the step centred; a
    // step taller than that space (a small window, a long answer) scrolls
    // inside it and never reaches under the button.
    Flickable {
        id: stage
        objectName: "stepStage"
        anchors { left: parent.left; right: parent.right; bottom: button.top; bottomMargin: 16 }
        anchors.top: flow.numbered ? header.bottom : parent.top
        clip: true
        contentWidth: width
        onHeightChanged: fitContent()
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: stage.contentHeight > stage.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        property Item current: null

        // As tall as the space, or as the current step when it is taller; set
        // on every change of either, as a binding through `current` could miss
        // the step's growth.
        function fitContent() {
            contentHeight = Math.max(height, current ? current.height : 0);
        }

        function show(animated) {
            const old = current;
            contentY = 0;
            current = Destinations.componentNamed(flow.stepViewName).createObject(stage.contentItem, {
                flow: flow,
                accent: root.brandGradientStart,
                stepName: flow.stepViewName
            });
            current.heightChanged.connect(fitContent);
            fitContent();
            if (!animated) return;
            if (old) old.leave();
            current.enter();
        }
    }

    OnboardingContinueButton {
        id: button
        objectName: "continueButton"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 48 }
        text: flow.continueLabel
        enabled: flow.canContinue
        fill: root.brandGradientStart
        onClicked: flow.advance()
    }

    Component.onCompleted: {
        stage.show(false);
        flow.appear();
    }
    Component.onDestruction: flow.disappear()
}
