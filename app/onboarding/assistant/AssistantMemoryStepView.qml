import QtQuick
import Murmurine

// A follow-up request: the recipe of the step before beside the assistant's
// new version of it.
OnboardingStep {
    id: step

    // The flow's recipe as it was when this step came on screen.
    property string originalRecipe
    // The text of the last answer taken; empty while none has arrived.
    property string updatedRecipe
    readonly property color purple: Theme.colorFromHex("7C3AED")
    readonly property real boxWidth: Math.min(640, column.width)

    width: parent ? parent.width : 0
    height: column.implicitHeight

    Component.onCompleted: step.originalRecipe = step.flow.recipeText

    AssistantAnswerHandOff {
        step: step
        onAnswered: text => step.updatedRecipe = text
    }

    Column {
        id: column
        x: 40
        width: step.width - 80
        spacing: 20

        StepHeader {
            width: parent.width
            spacing: 12
            title: "Murmurine remembers context"
            subtitle: "The assistant keeps track of your conversation\nso follow-up requests just work"
        }
        AssistantKeyHint {
            anchors.horizontalCenter: parent.horizontalCenter
        }

        Column {
            objectName: "noRecipe"
            visible: step.originalRecipe === ""
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            padding: 20
            spacing: 8

            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "arrow.uturn.backward"
                size: 24
                color: Theme.colorFromHex("8E8E93")
            }
            Text {
                width: parent.width - 40
                text: "No recipe from the previous step — try going back and creating one first, or ask for anything here!"
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font: Theme.font(14)
                color: Theme.colorFromHex("8E8E93")
            }
        }

        Row {
            objectName: "recipeComparison"
            visible: step.originalRecipe !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            width: step.boxWidth
            spacing: 16

            RecipeColumn {
                objectName: "originalColumn"
                width: (parent.width - 16) / 2
                barColor: Theme.colorFromHex("F59E0B")
                symbol: "doc.text"
                title: "Original"

                CappedScroll {
                    width: parent.width
                    maxHeight: 200

                    RecipeText {
                        objectName: "originalRecipe"
                        inset: 10
                        lineGap: 2.5
                        font: Theme.font(13)
                        text: step.originalRecipe
                    }
                }
            }

            RecipeColumn {
                objectName: "updatedColumn"
                width: (parent.width - 16) / 2
                barColor: Theme.colorFromHex("22C55E")
                symbol: "fork.knife"
                title: "Chicken & Broccoli"

                // Exactly one of: thinking, the waiting row, the answer.
                Item {
                    objectName: "answerThinking"
                    visible: step.flow.assistantThinking
                    width: parent.width
                    height: thinking.implicitHeight + 20

                    AssistantThinkingPanel {
                        id: thinking
                        x: 10
                        y: 10
                        width: parent.width - 20
                    }
                }
                Item {
                    objectName: "answerPlaceholder"
                    visible: !step.flow.assistantThinking && step.updatedRecipe === ""
                    width: parent.width
                    height: Math.max(100, waiting.implicitHeight + 20)

                    GreyNote {
                        id: waiting
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        symbol: "sparkles"
                        symbolSize: 12
                        text: "Ask to make it with chicken & broccoli"
                        textSize: 13
                        maxTextWidth: parent.width - 20 - 18
                    }
                }
                CappedScroll {
                    id: answer
                    objectName: "answerScroll"
                    // Still shown while an emptied answer fades out.
                    visible: !step.flow.assistantThinking && (step.updatedRecipe !== "" || removal.running)
                    width: parent.width
                    maxHeight: 200

                    RecipeText {
                        objectName: "answer"
                        inset: 10
                        lineGap: 2.5
                        font: Theme.font(13)
                        text: step.updatedRecipe
                    }
                }
            }
        }

        TrySayingPrompt {
            anchors.horizontalCenter: parent.horizontalCenter
            width: step.boxWidth
            phrase: "Make the same recipe with chicken and broccoli"
        }

        Rectangle {
            objectName: "memoryFooter"
            anchors.horizontalCenter: parent.horizontalCenter
            width: step.boxWidth
            implicitHeight: footer.implicitHeight + 24
            radius: 10
            color: Qt.rgba(step.purple.r, step.purple.g, step.purple.b, 0.06)
            border.width: 1
            border.color: Qt.rgba(step.purple.r, step.purple.g, step.purple.b, 0.15)

            Row {
                id: footer
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "brain.head.profile"
                    size: 18
                    color: step.purple
                }
                HintText {
                    width: Math.min(implicitWidth, step.boxWidth - 32 - 28)
                    wrapMode: Text.WordWrap
                    text: "Murmurine remembers your recent conversations for smarter follow-ups"
                }
            }
        }
    }

    // The first answer fades in, an emptied one fades out; a later answer
    // only replaces the text.
    states: State {
        name: "answered"
        when: step.updatedRecipe !== ""
    }
    transitions: [
        Transition {
            from: ""
            to: "answered"
            NumberAnimation { target: answer; property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.InOutQuad }
        },
        Transition {
            id: removal
            from: "answered"
            to: ""
            NumberAnimation { target: answer; property: "opacity"; from: 1; to: 0; duration: 250; easing.type: Easing.InOutQuad }
        }
    ]
}
