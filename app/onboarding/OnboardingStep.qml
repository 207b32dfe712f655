import QtQuick
import Murmurine

// What every step's view is: centred in the space the flow gives it, moving in
// from the trailing edge with a fade when it comes, out to the leading edge
// when it goes (then destroyed). Its state lives only as long as the step.
Item {
    id: step

    required property OnboardingController flow
    // The flow's accent, for the steps that take one.
    required property color accent
    required property string stepName

    // 0 in place, 1 at the trailing edge, -1 at the leading edge.
    property real slide: 0

    objectName: stepName
    x: (parent ? (parent.width - width) / 2 + slide * parent.width : 0)
    y: parent ? Math.max(0, (parent.height - height) / 2) : 0

    function enter() {
        slide = 1;
        opacity = 0;
        arrival.start();
    }

    function leave() {
        // The flow no longer reaches a step that is going.
        enabled = false;
        departure.start();
    }

    ParallelAnimation {
        id: arrival
        NumberAnimation { target: step; property: "slide"; to: 0; duration: 350; easing.type: Easing.InOutQuad }
        NumberAnimation { target: step; property: "opacity"; to: 1; duration: 350; easing.type: Easing.InOutQuad }
    }

    SequentialAnimation {
        id: departure
        ParallelAnimation {
            NumberAnimation { target: step; property: "slide"; to: -1; duration: 350; easing.type: Easing.InOutQuad }
            NumberAnimation { target: step; property: "opacity"; to: 0; duration: 350; easing.type: Easing.InOutQuad }
        }
        ScriptAction { script: step.destroy() }
    }
}
