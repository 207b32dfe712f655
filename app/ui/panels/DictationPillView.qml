import QtQuick
import Murmurine

// The recording pill's panel: its one content, listening or processing,
// centred; a switch cross-fades the two.
Item {
    id: root

    required property RecordingPillModel model

    FadingSlot {
        anchors.centerIn: parent
        shown: root.model.state === RecordingPillModel.Listening
        sourceComponent: DictationListeningContent {
            model: root.model
            maximumWidth: root.width
        }
    }
    FadingSlot {
        anchors.centerIn: parent
        shown: root.model.state === RecordingPillModel.Processing
        sourceComponent: DictationProcessingContent {}
    }
}
