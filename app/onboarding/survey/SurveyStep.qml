import QtQuick
import Murmurine

// A survey question: its header over a grid of answer chips, as many columns
// as fit at `minimumItemWidth` in at most `maximumGridWidth`. The chips go in
// as children and take `itemWidth`.
OnboardingStep {
    id: step

    property string title
    property string subtitle
    property real minimumItemWidth
    property real maximumGridWidth
    readonly property real gridWidth: Math.min(maximumGridWidth, width - content.leftPadding - content.rightPadding)
    readonly property int columns: Math.max(1, Math.floor((gridWidth + grid.columnSpacing)
                                                          / (minimumItemWidth + grid.columnSpacing)))
    readonly property real itemWidth: (gridWidth - grid.columnSpacing * (columns - 1)) / columns
    default property alias chips: grid.data

    width: parent ? parent.width : 0
    height: content.implicitHeight

    Column {
        id: content
        width: step.width
        leftPadding: 80
        rightPadding: 80
        spacing: 36

        StepHeader {
            width: content.width - content.leftPadding - content.rightPadding
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            title: step.title
            subtitle: step.subtitle
        }

        Grid {
            id: grid
            objectName: "chipGrid"
            anchors.horizontalCenter: parent.horizontalCenter
            width: step.gridWidth
            columns: step.columns
            columnSpacing: 12
            rowSpacing: 12
        }
    }
}
