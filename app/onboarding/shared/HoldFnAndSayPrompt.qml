import QtQuick
import Murmurine

// "Hold the [key] key and say": the step continues the row with its words.
Row {
    spacing: 4

    HintText { size: 13; text: "Hold the" }
    OnboardingKeyCap {
        anchors.verticalCenter: parent.verticalCenter
        label: AppState.fnKeyLabel
        size: 11
    }
    HintText { size: 13; text: "key and say" }
}
