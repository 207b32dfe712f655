import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Murmurine

// The Privacy group: what the dictation loop needs of this desktop, from one
// probe that runs again whenever the application becomes active.
ColumnLayout {
    id: group

    readonly property alias permissions: permissions

    spacing: 0
    Layout.fillWidth: true

    Permissions {
        id: permissions
    }
    SettingsSectionHeader {
        symbol: "checkmark.shield"
        symbolColor: Theme.sectionIndigo
        title: "PERMISSIONS"
    }
    SettingRow {
        title: "Microphone"

        ColumnLayout {
            spacing: 6

            // The badge itself leads to the sound settings, where there are any.
            AbstractButton {
                objectName: "microphoneLink"
                enabled: permissions.canOpenSettings("Privacy_Microphone")
                Accessible.name: "Microphone: " + (permissions.microphoneGranted ? "Granted" : "Not Granted")
                Layout.alignment: Qt.AlignRight
                onClicked: permissions.openSettings("Privacy_Microphone")

                contentItem: PermissionStatusBadge {
                    objectName: "badge"
                    granted: permissions.microphoneGranted
                }
                background: null
            }
            Text {
                objectName: "microphoneHint"
                visible: !permissions.microphoneGranted
                text: "No default input device was found. Check that a microphone is\n"
                      + "connected, unmuted and chosen as the default input in your sound settings."
                font: Theme.font(10)
                color: Theme.tertiaryText
                horizontalAlignment: Text.AlignRight
                Layout.alignment: Qt.AlignRight
            }
        }
    }
    SettingsRowSeparator {}
    SettingRow {
        title: "Pasting and Keys (XTEST)"

        PermissionStatusColumn {
            objectName: "accessibilityStatus"
            granted: permissions.accessibilityGranted
            explanation: "Required for pasting into other apps."
            destination: "Privacy_Accessibility"
            canOpenSettings: permissions.canOpenSettings(destination)
            manualHint: "Log in to an X11 session whose server offers XTEST and XInput 2."
            onOpenRequested: anchor => permissions.openSettings(anchor)
        }
    }
    SettingsRowSeparator {}
    SettingRow {
        title: "Screen Capture"

        PermissionStatusColumn {
            objectName: "screenRecordingStatus"
            granted: permissions.screenRecordingGranted
            explanation: "Required for screen-aware assistant."
            destination: "Privacy_ScreenCapture"
            canOpenSettings: permissions.canOpenSettings(destination)
            manualHint: "Log in to an X11 session, not Wayland, and run Murmurine on its display."
            onOpenRequested: anchor => permissions.openSettings(anchor)
        }
    }
}
