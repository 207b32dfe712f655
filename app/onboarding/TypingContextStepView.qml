pragma ComponentBehavior: Bound

import QtQuick
import Murmurine

// "Where do you type most?": any number of contexts, chosen by clicks into the
// flow's selected contexts (by label).
SurveyStep {
    id: step

    // The chosen answers, as a JavaScript array.
    readonly property var selected: step.flow.selectedContexts

    title: "Where do you type most?"
    subtitle: "We'll tune your experience for the apps you use"
    minimumItemWidth: 160
    maximumGridWidth: 700

    Repeater {
        model: step.flow.typingContexts

        SelectionChipWithIcon {
            required property var modelData

            objectName: "chip:" + modelData.label
            width: step.itemWidth
            icon: modelData.symbol
            label: modelData.label
            isSelected: step.selected.includes(modelData.label)
            accent: Theme.colorFromHex("4F46E5")
            onClicked: step.flow.toggleContext(modelData.label)
        }
    }
}
