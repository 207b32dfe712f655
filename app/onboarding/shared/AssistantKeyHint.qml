import QtQuick
import Murmurine

// "Press [ctrl] + [space] to ask the assistant": the assistant's hot key.
HintBand {
    tint: Theme.colorFromHex("7C3AED")

    SymbolImage {
        anchors.verticalCenter: parent.verticalCenter
        name: "info.circle.fill"
        size: 16
        color: Theme.colorFromHex("7C3AED")
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        HintText { text: "Press" }
        OnboardingKeyCap {
            anchors.verticalCenter: parent.verticalCenter
            label: "ctrl"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "+"
            font: Theme.font(14, Font.Medium)
            color: Theme.colorFromHex("8E8E93")
        }
        OnboardingKeyCap {
            anchors.verticalCenter: parent.verticalCenter
            label: "space"
        }
        HintText { text: "to ask the assistant" }
    }
}
