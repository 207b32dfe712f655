import QtQuick
import Murmurine

// "Hold the [key] key to start dictating, release to stop", naming the key
// that plays the Fn role here.
HintBand {
    tint: Theme.colorFromHex("4F46E5")

    SymbolImage {
        anchors.verticalCenter: parent.verticalCenter
        name: "info.circle.fill"
        size: 16
        color: Theme.colorFromHex("4F46E5")
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        HintText { text: "Hold the" }
        OnboardingKeyCap {
            anchors.verticalCenter: parent.verticalCenter
            label: AppState.fnKeyLabel
        }
        HintText { text: "key to start dictating, release to stop" }
    }
}
