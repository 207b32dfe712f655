import QtQuick
import Murmurine

// A step whose view the module does not have yet.
OnboardingStep {
    id: step

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    width: implicitWidth
    height: implicitHeight

    Text {
        id: label
        text: step.stepName
        font: Theme.font(16)
        color: Theme.secondaryText
    }
}
