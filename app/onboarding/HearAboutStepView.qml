pragma ComponentBehavior: Bound

import QtQuick
import Murmurine

// "Where did you hear about us?": any number of sources, chosen by clicks into
// the flow's selected sources.
SurveyStep {
    id: step

    // The chosen answers, as a JavaScript array.
    readonly property var selected: step.flow.selectedSources

    title: "Where did you hear about us?"
    subtitle: "Help us understand how you found Murmurine"
    minimumItemWidth: 150
    maximumGridWidth: 640

    Repeater {
        model: step.flow.hearAboutSources

        SelectionChip {
            required property string modelData

            objectName: "chip:" + modelData
            width: step.itemWidth
            label: modelData
            isSelected: step.selected.includes(modelData)
            accent: Theme.colorFromHex("4F46E5")
            onClicked: step.flow.toggleSource(modelData)
        }
    }
}
