import QtQuick
import Murmurine

// The step for recording: a default input source to record from. Checked when
// the step is made and whenever the application becomes active again.
OnboardingStep {
    id: root

    width: content.implicitWidth
    height: content.implicitHeight

    Permissions {
        id: permissions
    }

    PermissionStepContent {
        id: content
        symbol: "mic.fill"
        gradientStart: Theme.colorFromHex("F87171")
        gradientEnd: Theme.colorFromHex("EF4444")
        title: "Allow microphone access"
        explanation: "Required for real-time voice dictation.\n"
                     + "Your audio is securely sent to Murmurine servers for processing."

        GrantedRow {
            objectName: "grantedRow"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: permissions.microphoneGranted
            text: "Default microphone found"
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !permissions.microphoneGranted
            spacing: 16

            Text {
                objectName: "missingText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "No default microphone was found."
                textFormat: Text.PlainText
                font: Theme.font(15)
                color: Theme.colorFromHex("EF4444")
            }
            PermissionButton {
                objectName: "permissionButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: permissions.canOpenSettings("Privacy_Microphone")
                text: "Open Settings"
                fill: root.accent
                onClicked: permissions.openSettings("Privacy_Microphone")
            }
            PermissionManualInstructions {
                objectName: "manualInstructions"
                anchors.horizontalCenter: parent.horizontalCenter
                accent: root.accent
                heading: "If your microphone is not in the list:"
                rows: [
                    { symbol: "gear", text: "Open your desktop's **Sound** settings" },
                    { symbol: "mic.fill", text: "Select **Input**" },
                    { symbol: "plus.circle.fill", text: "Plug in your microphone if it is not listed" },
                    { symbol: "folder.fill", text: "Choose it as the **default** input device" },
                    { symbol: "togglepower", text: "Unmute it and switch back to **Murmurine**" }
                ]
            }
        }
    }
}
