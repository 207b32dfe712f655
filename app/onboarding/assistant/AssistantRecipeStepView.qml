import QtQuick
import Murmurine

// A mock document that the assistant writes into; each answer also becomes
// the flow's recipe, which the next step shows again.
OnboardingStep {
    id: step

    // The text of the last answer taken; empty while none has arrived.
    property string localText
    readonly property color purple: Theme.colorFromHex("7C3AED")

    width: parent ? parent.width : 0
    height: column.implicitHeight

    AssistantAnswerHandOff {
        step: step
        onAnswered: text => {
            step.localText = text;
            step.flow.recipeText = text;
        }
    }

    Column {
        id: column
        x: 60
        width: step.width - 120
        spacing: 24

        StepHeader {
            width: parent.width
            spacing: 12
            title: "Generate text anywhere"
            subtitle: "Ask the assistant to create text — it gets inserted\nright at your cursor position"
        }
        AssistantKeyHint {
            anchors.horizontalCenter: parent.horizontalCenter
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(520, parent.width)
            spacing: 12

            TrySayingPrompt {
                width: parent.width
                phrase: "Write down how to make fried rice"
            }

            MockWindow {
                objectName: "mockDocument"
                width: parent.width
                barColor: step.purple
                symbol: "doc.text"
                symbolSize: 12
                title: "Document"
                titleSize: 13
                verticalInset: 9

                // Exactly one of: thinking, the placeholder, the answer.
                Item {
                    objectName: "answerThinking"
                    visible: step.flow.assistantThinking
                    width: parent.width
                    height: thinking.implicitHeight + 28

                    AssistantThinkingPanel {
                        id: thinking
                        x: 14
                        y: 14
                        width: parent.width - 28
                    }
                }
                Item {
                    objectName: "answerPlaceholder"
                    visible: !step.flow.assistantThinking && step.localText === ""
                    width: parent.width
                    height: Math.max(120, placeholder.implicitHeight + 28)

                    GreyNote {
                        id: placeholder
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "sparkles"
                        symbolSize: 14
                        text: "Press ctrl+space and speak — the text will appear here"
                        textSize: 14
                        maxTextWidth: parent.width - 28 - 22
                    }
                }
                CappedScroll {
                    id: answer
                    objectName: "answerScroll"
                    // Still shown while an emptied answer fades out.
                    visible: !step.flow.assistantThinking && (step.localText !== "" || removal.running)
                    width: parent.width
                    maxHeight: 200

                    RecipeText {
                        objectName: "answer"
                        inset: 14
                        lineGap: 3
                        font: Theme.font(14)
                        text: step.localText
                    }
                }
            }
        }
    }

    // The first answer fades in, an emptied one fades out; a later answer
    // only replaces the text.
    states: State {
        name: "answered"
        when: step.localText !== ""
    }
    transitions: [
        Transition {
            from: ""
            to: "answered"
            NumberAnimation { target: answer; property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.InOutQuad }
        },
        Transition {
            id: removal
            from: "answered"
            to: ""
            NumberAnimation { target: answer; property: "opacity"; from: 1; to: 0; duration: 200; easing.type: Easing.InOutQuad }
        }
    ]
}
