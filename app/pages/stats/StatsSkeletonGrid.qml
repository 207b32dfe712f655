import QtQuick
import QtQuick.Layouts
import Murmurine

// The placeholders of the stat cards while they are asked for: two rows of
// two cards and one card alone.
ColumnLayout {
    spacing: 10
    Layout.fillWidth: true
    Layout.topMargin: 2

    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        SkeletonCard {}
        SkeletonCard {}
    }
    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        SkeletonCard {}
        SkeletonCard {}
    }
    SkeletonCard {}
}
