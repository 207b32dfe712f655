import QtQuick
import Murmurine

// The spoken action "insert clipboard": copy one of the sample texts, say a
// sentence with those words, and see what the server made of it. The step
// only copies and shows; the replacement is the server's.
OnboardingStep {
    id: demo

    // The last dictated text this step received.
    property string tryText
    // The clip item copied last; -1 before any. Stays until another is copied.
    property int copiedIndex: -1

    readonly property real columnWidth: Math.min(520, demo.width - 120)

    width: parent ? parent.width : 0
    height: column.implicitHeight

    function copy(index: int) {
        Pasteboard.copyToPasteboard(demo.flow.clipItems[index]);
        demo.copiedIndex = index;
    }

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
            title: "Paste mid-sentence with your voice"
            subtitle: "Say \"insert clipboard\" anywhere — Murmurine replaces it\nwith whatever you've copied"
        }

        DictationKeyHint {
            anchors.horizontalCenter: parent.horizontalCenter
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            width: demo.columnWidth
            spacing: 16

            Column {
                width: parent.width
                spacing: 8

                SectionLabel {
                    symbol: "doc.on.clipboard"
                    text: "Copy one of these first"
                    maxWidth: demo.columnWidth
                }
                Row {
                    spacing: 10
                    Repeater {
                        model: demo.flow.clipItems
                        delegate: ClipItemButton {
                            required property string modelData
                            required property int index
                            objectName: "clipItem" + index
                            text: modelData
                            marked: demo.copiedIndex === index // qmllint disable unqualified
                            accent: demo.accent // qmllint disable unqualified
                            onClicked: demo.copy(index) // qmllint disable unqualified
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 10

                HoldFnAndSayPrompt {}

                DemoCard {
                    width: parent.width

                    Row {
                        spacing: 4

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Please send the report to"
                            font: Theme.font(15)
                            color: Theme.primaryText
                        }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: chip.implicitWidth + 16
                            height: chip.implicitHeight + 8
                            radius: 6
                            color: demo.accent

                            Row {
                                id: chip
                                anchors.centerIn: parent
                                spacing: 4
                                SymbolImage {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "doc.on.clipboard.fill"
                                    size: 10
                                    color: "white"
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "insert clipboard"
                                    font: Theme.font(12, Font.DemiBold)
                                    color: "white"
                                }
                            }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "by tomorrow."
                            font: Theme.font(15)
                            color: Theme.primaryText
                        }
                    }
                }
            }

            TrySection {
                objectName: "trySection"
                width: parent.width
                accent: demo.accent
                caption: "Try yourself — copy something above, then say \"send report to insert clipboard\""
                placeholder: "Hold " + AppState.fnKeyLabel
                             + " and speak — Murmurine will replace \"insert clipboard\" with your copied text"
                tryText: demo.tryText
            }
        }
    }
}
