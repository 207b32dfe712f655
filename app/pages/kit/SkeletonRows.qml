import QtQuick
import QtQuick.Layouts

// The placeholder of a loading list: `count` SkeletonCards one under the
// other, 10 apart, filling the width. Pages add their own padding.
//   SkeletonRows { count: 4; Layout.leftMargin: 24; Layout.rightMargin: 24 }
ColumnLayout {
    id: root

    property int count: 3

    spacing: 10
    Layout.fillWidth: true

    Repeater {
        model: root.count

        SkeletonCard {}
    }
}
