import QtQuick
import QtQuick.Layouts
import Murmurine

// What a panel shows while a request is processed: the processing drop and
// a shimmering "Processing" on a dark plate whose outline breathes in
// `color`.
PulsingBorderModifier {
    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight
    cornerRadius: 20
    duration: 1.6

    Item {
        id: body
        implicitWidth: row.implicitWidth + 36
        implicitHeight: row.implicitHeight + 28

        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 10

            DewbeadIconView {
                isProcessing: true
                Layout.preferredWidth: 18
                Layout.preferredHeight: 24
            }
            ShimmerText {
                text: "Processing"
            }
        }
    }
}
