import QtQuick
import QtQuick.Layouts
import Murmurine

// The answer card, 420 wide: the intent's accent bar; a header with its
// symbol, "Murmurine" over the headline, copy and close buttons; the
// confirmation or the display text; and, for answers with a request id, the
// feedback row.
Item {
    id: root

    required property AssistantAnswerCard card

    signal dismissRequested()
    signal feedbackRequested(string requestId)

    implicitWidth: 420
    implicitHeight: column.implicitHeight
    width: 420

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(0, 0, 0, 0.85)
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        // The top of a rounded rectangle in the accent colour: it follows
        // the card's corners.
        Item {
            objectName: "accentBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 2.5
            clip: true

            Rectangle {
                width: parent.width
                height: 32
                radius: 16
                color: root.card.accentColor
            }
        }
        RowLayout {
            spacing: 0
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 13
            Layout.bottomMargin: 11

            RowLayout {
                spacing: 8

                IntentIconWell {
                    icon: root.card.icon
                    color: root.card.accentColor
                }
                ColumnLayout {
                    spacing: 1

                    Text {
                        text: "Murmurine"
                        font: Theme.font(11, Font.Medium)
                        color: Theme.panelTertiaryText
                    }
                    Text {
                        objectName: "headline"
                        text: root.card.headline
                        font: Theme.font(12, Font.DemiBold)
                        color: Theme.panelText
                    }
                }
            }
            Item {
                Layout.fillWidth: true
            }
            RowLayout {
                spacing: 2

                CopyButton {
                    objectName: "copyButton"
                    visible: root.card.hasCopyText
                    text: root.card.copyText
                }
                CloseButton {
                    objectName: "closeButton"
                    onClicked: root.dismissRequested()
                }
            }
        }
        CardDivider {}
        ConfirmationContent {
            visible: root.card.showsConfirmation
            icon: root.card.confirmationIcon
            headline: root.card.confirmationHeadline
            detail: root.card.confirmationDetail
            color: root.card.accentColor
            bottomRadius: root.card.confirmationEndsCard ? 16 : 0
            Layout.fillWidth: true
        }
        DisplayContent {
            visible: !root.card.showsConfirmation
            html: root.card.displayHtml
            Layout.fillWidth: true
        }
        CardDivider {
            visible: root.card.hasRequestId
        }
        FeedbackRow {
            objectName: "feedbackRow"
            visible: root.card.hasRequestId
            requestId: root.card.requestId
            Layout.fillWidth: true
            onFeedbackRequested: requestId => root.feedbackRequested(requestId)
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: "transparent"
        border.color: Qt.rgba(1, 1, 1, 0.15)
        border.width: 1
    }
}
