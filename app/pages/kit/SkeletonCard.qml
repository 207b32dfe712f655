import QtQuick
import QtQuick.Layouts
import Murmurine

// One placeholder card of a loading page: a 30 x 30 tile, then a line 80
// wide and a line 60 wide, pulsing (see SkeletonBlock), on an AppCard.
AppCard {
    RowLayout {
        width: parent.width
        spacing: 10

        SkeletonBlock {
            blockWidth: 30
            blockHeight: 30
            radius: 7
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            spacing: 6
            Layout.alignment: Qt.AlignTop

            SkeletonBlock {
                blockWidth: 80
                blockHeight: 16
                radius: 4
            }
            SkeletonBlock {
                blockWidth: 60
                blockHeight: 11
                radius: 3
            }
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
