import QtQuick
import Murmurine

// The assistant panel's content: listening, processing or the answer card,
// centred, cross-fading when the state's case changes. Its implicit size is
// that of the content shown, which the overlay measures to fit the panel to
// an answer.
Item {
    id: root

    required property AssistantOverlayModel model
    // Receives the card's close and feedback actions; null without one.
    property AssistantOverlay overlay: null
    readonly property Item shownSlot: model.state === AssistantOverlayModel.Result ? resultSlot
                                      : model.state === AssistantOverlayModel.Processing ? processingSlot
                                      : listeningSlot

    implicitWidth: shownSlot.implicitWidth
    implicitHeight: shownSlot.implicitHeight

    FadingSlot {
        id: listeningSlot
        shown: root.model.state === AssistantOverlayModel.Listening

        ListeningContent {
            model: root.model
            color: Theme.magenta
            maximumWidth: root.width
        }
    }
    FadingSlot {
        id: processingSlot
        shown: root.model.state === AssistantOverlayModel.Processing

        ProcessingContent {
            color: Theme.magenta
        }
    }
    FadingSlot {
        id: resultSlot
        shown: root.model.state === AssistantOverlayModel.Result
        duration: 300

        ResultContent {
            card: root.model.answer
            onDismissRequested: if (root.overlay) root.overlay.dismissByUser()
            onFeedbackRequested: requestId => { if (root.overlay) root.overlay.reportFeedback(requestId) }
        }
    }
}
