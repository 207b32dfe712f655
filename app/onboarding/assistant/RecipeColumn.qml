import QtQuick
import Murmurine

// One side of the recipe comparison: a small window with a coloured header.
MockWindow {
    radius: 10
    symbolSize: 11
    titleSize: 12
    barSpacing: 6
    horizontalInset: 10
    verticalInset: 7
}
