import QtQuick
import QtQuick.Layouts
import Murmurine

// What a panel shows while the user speaks: the drop following the level,
// the words recognised so far (the newest kept in view) or a shimmering
// "Listening", and the small spectrum, on a dark plate whose outline
// breathes in `color`.
PulsingBorderModifier {
    id: root

    required property LiveAudioModel model
    // The widest the plate may grow: the panel's width.
    property real maximumWidth: 320

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight
    cornerRadius: 20
    duration: 1.6

    Item {
        id: body
        implicitWidth: column.implicitWidth + 36
        implicitHeight: column.implicitHeight + 20

        ColumnLayout {
            id: column
            anchors.centerIn: parent
            spacing: 6

            RowLayout {
                spacing: 10
                Layout.alignment: Qt.AlignHCenter

                DewbeadIconView {
                    audioLevel: root.model.audioLevel
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 24
                }
                ShimmerText {
                    visible: root.model.partialText.length === 0
                    text: "Listening"
                }
                Text {
                    objectName: "partialText"
                    visible: root.model.partialText.length > 0
                    text: root.model.partialText
                    textFormat: Text.PlainText
                    font: Theme.font(12, Font.Medium)
                    color: "white"
                    maximumLineCount: 1
                    elide: Text.ElideLeft
                    Layout.maximumWidth: root.maximumWidth - 36 - 28
                }
            }
            MiniSpectrumView {
                bands: root.model.spectrumData
                Layout.preferredHeight: 20
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }
}
