import QtQuick
import Murmurine

// The two twin steps that show what the server does to spoken text: a fixed
// example (the dropped words struck through in red, then the cleaned
// sentence) and the user's own latest dictation, which replaces the one
// before.
OnboardingStep {
    id: demo

    property string title
    property string subtitle
    property string exampleCaption
    // The example as spoken: {text, marked}; marked pieces are dropped.
    property var spokenPieces: []
    property string cleanedSentence
    property string tryCaption
    property string placeholderText
    // The last dictated text this step received.
    property string tryText

    readonly property real columnWidth: Math.min(520, demo.width - 120)

    width: parent ? parent.width : 0
    height: column.implicitHeight

    Connections {
        target: demo.flow
        enabled: demo.enabled
        function onDictationArrived(text: string) {
            demo.tryText = text;
        }
    }

    Column {
        id: column
        width: parent.width
        spacing: 24

        StepHeader {
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 120
            spacing: 12
            title: demo.title
            subtitle: demo.subtitle
        }

        DictationKeyHint {
            anchors.horizontalCenter: parent.horizontalCenter
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            width: demo.columnWidth
            spacing: 12

            Column {
                width: parent.width
                spacing: 10

                SectionLabel {
                    symbol: "mic.fill"
                    text: demo.exampleCaption
                    maxWidth: demo.columnWidth
                }

                DemoCard {
                    width: parent.width

                    Column {
                        width: parent.width
                        spacing: 8

                        Row {
                            objectName: "spokenLine"
                            Repeater {
                                model: demo.spokenPieces
                                delegate: SpokenPiece {
                                    required property var modelData
                                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                                    text: modelData.text
                                    marked: modelData.marked
                                }
                            }
                        }

                        Row {
                            spacing: 6
                            SymbolImage {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "arrow.down"
                                size: 12
                                color: demo.accent
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Murmurine returns:"
                                font: Theme.font(12, Font.Medium)
                                color: Theme.tertiaryText
                            }
                        }

                        Text {
                            width: parent.width
                            text: demo.cleanedSentence
                            wrapMode: Text.WordWrap
                            font: Theme.font(15, Font.Medium)
                            color: demo.accent
                        }
                    }
                }
            }

            TrySection {
                objectName: "trySection"
                width: parent.width
                accent: demo.accent
                caption: demo.tryCaption
                placeholder: demo.placeholderText
                tryText: demo.tryText
            }
        }
    }
}
