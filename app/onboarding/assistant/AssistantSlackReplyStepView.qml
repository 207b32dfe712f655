import QtQuick
import Murmurine

// A mock team chat with a question waiting: the assistant's answer becomes
// the user's reply beneath it.
OnboardingStep {
    id: step

    // The text of the last answer taken; empty while none has arrived.
    property string replyText
    readonly property color purple: Theme.colorFromHex("7C3AED")
    readonly property color slackPurple: Theme.colorFromHex("611F69")

    width: parent ? parent.width : 0
    height: column.implicitHeight

    AssistantAnswerHandOff {
        step: step
        onAnswered: text => step.replyText = text
    }

    Column {
        id: column
        x: 60
        width: step.width - 120
        spacing: 24

        StepHeader {
            width: parent.width
            spacing: 24
            title: "Reply with your voice"
            subtitle: "Ask the assistant to write a reply — it gets injected\nright where your cursor is"
        }
        AssistantKeyHint {
            anchors.horizontalCenter: parent.horizontalCenter
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(520, parent.width)
            height: chat.implicitHeight

            CardShadow {
                target: chat
                cornerRadius: chat.radius
                radius: 10
                offsetY: 4
                color: Theme.shadow
            }

            MockWindow {
                id: chat
                objectName: "mockChat"
                width: parent.width
                height: implicitHeight
                barColor: step.slackPurple
                symbol: "number"
                symbolSize: 13
                symbolOpacity: 0.8
                title: "general"
                titleSize: 14

                ChatMessageRow {
                    id: incoming
                    x: 14
                    width: parent.width - 28
                    topPadding: 14
                    bottomPadding: 14
                    avatarColor: Theme.colorFromHex("E91E63")
                    initial: incoming.sender.charAt(0)
                    sender: "Talia"
                    time: "2:34 PM"
                    text: "Hey, any update on the API documentation? The frontend team needs it by end of week to "
                          + "start integration"
                }
                Rectangle {
                    x: 14
                    width: parent.width - 28
                    height: 1
                    color: ThemeManager.isDark ? Theme.colorFromHex("5A5A60") : Theme.colorFromHex("E5E5E7")
                }
                Item {
                    width: parent.width
                    height: prompt.implicitHeight + 10

                    TrySayingPrompt {
                        id: prompt
                        x: 14
                        y: 10
                        width: parent.width - 28
                        phrase: "Write a reply — I couldn't finish the docs yet"
                    }
                }

                // Exactly one of: thinking, the placeholder, the reply.
                Item {
                    objectName: "answerThinking"
                    visible: step.flow.assistantThinking
                    width: parent.width
                    height: thinking.implicitHeight + 20

                    AssistantThinkingPanel {
                        id: thinking
                        x: 14
                        y: 10
                        width: parent.width - 28
                    }
                }
                GreyNote {
                    objectName: "answerPlaceholder"
                    visible: !step.flow.assistantThinking && step.replyText === ""
                    x: 14
                    topPadding: 12
                    bottomPadding: 12
                    symbol: "pencil.line"
                    symbolSize: 13
                    text: "Your reply will appear here..."
                    textSize: 13
                }
                CappedScroll {
                    id: reply
                    objectName: "answerScroll"
                    // Still shown while an emptied reply moves out.
                    visible: !step.flow.assistantThinking && (step.replyText !== "" || removal.running)
                    width: parent.width
                    maxHeight: 160

                    ChatMessageRow {
                        objectName: "answer"
                        transform: Translate {
                            id: replyShift
                        }
                        x: 14
                        width: parent.width - 28
                        topPadding: 14
                        bottomPadding: 14
                        avatarColor: step.purple
                        initial: "Y"
                        sender: "You"
                        time: "just now"
                        text: step.replyText
                    }
                }
            }
        }
    }

    // The first reply moves in from below while fading in, an emptied one
    // goes the same way back; a later reply only replaces the text.
    states: State {
        name: "replied"
        when: step.replyText !== ""
    }
    transitions: [
        Transition {
            from: ""
            to: "replied"
            ParallelAnimation {
                NumberAnimation { target: reply; property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.InOutQuad }
                NumberAnimation { target: replyShift; property: "y"; from: reply.height; to: 0; duration: 250; easing.type: Easing.InOutQuad }
            }
        },
        Transition {
            id: removal
            from: "replied"
            to: ""
            ParallelAnimation {
                NumberAnimation { target: reply; property: "opacity"; from: 1; to: 0; duration: 250; easing.type: Easing.InOutQuad }
                NumberAnimation { target: replyShift; property: "y"; from: 0; to: reply.height; duration: 250; easing.type: Easing.InOutQuad }
            }
        }
    ]
}
