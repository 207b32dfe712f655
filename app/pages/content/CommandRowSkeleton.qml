import QtQuick
import QtQuick.Layouts
import Murmurine

// A placeholder for a voice action while none has come: a tile and two bars
// of the kit's pulsing placeholder blocks.
RowLayout {
    spacing: 12
    Layout.fillWidth: true
    Layout.topMargin: 4
    Layout.bottomMargin: 4

    SkeletonBlock {
        blockWidth: 32
        blockHeight: 32
        radius: 7
    }
    ColumnLayout {
        spacing: 6

        SkeletonBlock {
            blockWidth: 110
            blockHeight: 14
        }
        SkeletonBlock {
            blockWidth: 200
            blockHeight: 11
        }
    }
    Item {
        Layout.fillWidth: true
    }
}
