import QtQuick
import QtQuick.Layouts
import Murmurine

// The Shortcuts group: the push-to-talk and toggle shortcuts, each recorded
// anew by clicking its pill. The recorder lives as long as the group, so a
// recording never outlives the page.
ColumnLayout {
    id: group

    readonly property alias recorder: recorder

    spacing: 0
    Layout.fillWidth: true

    ShortcutRecorder {
        id: recorder
        appState: AppState
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: 8

        SettingsSectionHeader {
            symbol: "keyboard.fill"
            symbolColor: Theme.sectionOrange
            title: "KEY BINDINGS"
            Layout.bottomMargin: 0
        }
        RestoreDefaultsButton {
            objectName: "restoreDefaultsButton"
            onClicked: recorder.restoreDefaults()
        }
    }
    Text {
        text: "Click a shortcut to record a new one. Hold modifiers, press the key, then release."
        font: Theme.font(11)
        color: Theme.tertiaryText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.bottomMargin: 10
    }
    Rectangle {
        id: banner
        objectName: "shortcutErrorBanner"
        readonly property color amber: Theme.colorFromHex("FF9800")
        readonly property bool shown: recorder.shortcutError !== ""
        // The text stays while the banner fades out.
        property string message

        // It fades in while sliding down from above, and back out.
        opacity: shown ? 1 : 0
        visible: opacity > 0
        transform: Translate {
            y: banner.shown ? 0 : -banner.height
            Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
        }
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
        Connections {
            target: recorder
            function onShortcutErrorChanged() {
                if (recorder.shortcutError !== "") banner.message = recorder.shortcutError;
            }
        }
        implicitWidth: errorRow.implicitWidth + 20
        implicitHeight: errorRow.implicitHeight + 12
        Layout.bottomMargin: 10
        radius: 8
        color: Qt.rgba(amber.r, amber.g, amber.b, 0.08)
        border.width: 1
        border.color: Qt.rgba(amber.r, amber.g, amber.b, 0.25)

        Row {
            id: errorRow
            anchors.centerIn: parent
            spacing: 5

            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                name: "exclamationmark.triangle.fill"
                size: 10
                color: banner.amber
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: banner.message
                font: Theme.font(11)
                color: banner.amber
            }
        }
    }
    SettingRow {
        title: "Push-to-Talk"

        ShortcutPill {
            objectName: "pushToTalkPill"
            keys: AppState.settings.shortcutPushToTalk
            isRecording: recorder.target === "pushToTalk"
            liveKeys: isRecording ? recorder.liveShortcut : ""
            onClicked: recorder.toggleRecording("pushToTalk")
        }
    }
    SettingsRowSeparator {}
    SettingRow {
        title: "Toggle Recording"

        ShortcutPill {
            objectName: "togglePill"
            keys: AppState.settings.shortcutToggle
            isRecording: recorder.target === "toggle"
            liveKeys: isRecording ? recorder.liveShortcut : ""
            onClicked: recorder.toggleRecording("toggle")
        }
    }
    SettingsRowSeparator {}
    SettingRow {
        title: "Cancel"

        Rectangle {
            implicitWidth: escText.implicitWidth + 20
            implicitHeight: escText.implicitHeight + 10
            radius: 6
            color: Theme.subtleFill
            border.width: 1
            border.color: Theme.outline

            Text {
                id: escText
                anchors.centerIn: parent
                text: "\u238B Esc"
                font.family: Theme.monospacedFont(12, Font.Medium).family
                font.pixelSize: 12
                font.weight: Font.Medium
                font.letterSpacing: 2
                color: Theme.secondaryText
            }
        }
    }
}
