import QtQuick
import Murmurine

// The recording pill's panel: its one content, listening or processing,
// centred; a switch cross-fades the two.
Item {
    id: root

    required property RecordingPillModel model

    FadingSlot {
        shown: root.model.state === RecordingPillModel.Listening

        DictationListeningContent {
            model: root.model
            maximumWidth: root.width
        }
    }
    FadingSlot {
        shown: root.model.state === RecordingPillModel.Processing

        DictationProcessingContent {}
    }
}
