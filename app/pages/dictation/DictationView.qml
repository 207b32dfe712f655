import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Murmurine

// The dictation page: the microphone disc, the status line, the live bars
// while recording, a spinner while processing, Record / Stop and the output
// card. Everything follows AppState, whichever way the dictation started.
Item {
    id: root

    readonly property bool recording: AppState.isRecording
    readonly property bool processing: AppState.isProcessing
    readonly property var engineError: AppState.engineError

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHeader {
            title: "Dictation"

            Row {
                objectName: "engineError"
                visible: root.engineError !== undefined
                spacing: 4

                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "exclamationmark.triangle.fill"
                    size: 12
                    color: Theme.red
                }
                Text {
                    objectName: "engineErrorText"
                    textFormat: Text.PlainText
                    text: root.engineError !== undefined ? root.engineError : ""
                    font: Theme.font(11)
                    color: Theme.red
                }
            }
        }
        // Scrolls once a long result no longer fits; until then the disc,
        // the status and the button stay centred above the output card.
        PageScrollView {
            id: body

            ColumnLayout {
                objectName: "dictationColumn"
                width: parent.width
                height: Math.max(implicitHeight, body.availableHeight - body.contentTopPadding - body.pagePadding)
                spacing: 20

                Item {
                    Layout.fillHeight: true
                }
                Rectangle {
                    objectName: "microphoneDisc"
                    implicitWidth: 120
                    implicitHeight: 120
                    radius: 60
                    color: Theme.cardBackground
                    border.width: 3
                    border.color: root.recording ? Theme.red : Theme.accent
                    Layout.alignment: Qt.AlignHCenter

                    SymbolImage {
                        objectName: "microphoneSymbol"
                        anchors.centerIn: parent
                        name: root.recording ? "mic.fill" : "mic"
                        size: 32
                        color: parent.border.color
                    }
                }
                Text {
                    objectName: "statusLine"
                    text: PageFormat.dictationStatusText(root.recording, root.processing)
                    font: Theme.font(12, Font.Medium)
                    color: Theme.secondaryText
                    Layout.alignment: Qt.AlignHCenter
                }
                SpectrumView {
                    objectName: "spectrum"
                    visible: root.recording
                    bands: AppState.spectrumData
                    Layout.fillWidth: true
                    Layout.preferredHeight: 60
                }
                BusyIndicator {
                    objectName: "progress"
                    visible: root.processing
                    running: visible
                    scale: 0.8
                    Layout.alignment: Qt.AlignHCenter
                }
                DictationButton {
                    objectName: "recordButton"
                    title: root.recording ? "Stop" : "Record"
                    icon: root.recording ? "stop.fill" : "record.circle"
                    color: root.recording ? Theme.red : Theme.accent
                    enabled: !root.processing
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    onClicked: AppState.toggleRecording()
                }
                Item {
                    Layout.fillHeight: true
                }
                AppCard {
                    objectName: "outputCard"

                    ColumnLayout {
                        width: parent.width
                        spacing: 8

                        SectionCaption {
                            text: "OUTPUT"
                            tracking: 1.0
                        }
                        Text {
                            objectName: "outputText"
                            textFormat: Text.PlainText
                            text: PageFormat.dictationOutputText(root.recording, root.processing,
                                                                 AppState.partialTranscription,
                                                                 AppState.lastTranscription)
                            font: Theme.font(12)
                            color: root.recording || root.processing ? Theme.secondaryText : Theme.primaryText
                            wrapMode: Text.Wrap
                            verticalAlignment: Text.AlignTop
                            Layout.fillWidth: true
                            Layout.minimumHeight: 100
                        }
                    }
                }
            }
        }
    }
}
