import QtQuick
import QtQuick.Layouts
import Murmurine

// The Audio group: the input device and the sound-effect style.
ColumnLayout {
    id: group

    readonly property var soundStyles: [
        { style: "none", title: "None", symbol: "speaker.slash.fill" },
        { style: "mellow", title: "Mellow", symbol: "water.waves" },
        { style: "resonant", title: "Resonant", symbol: "tuningfork" },
        { style: "warm", title: "Warm", symbol: "sun.min.fill" }
    ]

    spacing: 0
    Layout.fillWidth: true

    SettingsSectionHeader {
        symbol: "mic"
        symbolColor: Theme.sectionRed
        title: "INPUT"
    }
    SettingRow {
        title: "Input Device"

        InputDevicePicker {
            objectName: "inputDevicePicker"
        }
    }
    SettingsRowSeparator {}
    RowLayout {
        spacing: 16
        Layout.fillWidth: true
        Layout.topMargin: 10
        Layout.bottomMargin: 10

        Text {
            text: "Sound Effects"
            font: Theme.font(12)
            color: Theme.primaryText
        }
        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            Repeater {
                model: group.soundStyles

                SoundStyleCard {
                    onPreviewRequested: style => AppState.previewSoundEffect(style)
                }
            }
        }
    }
}
