import QtQuick
import Murmurine

// The step for the screenshot the assistant sends: reading the screen must
// work. Checked again every second while it does not.
OnboardingStep {
    id: root

    // The check asked for by the button failed; stays for the step's life.
    property bool requestFailed: false

    function requestAccess() {
        permissions.refresh();
        if (permissions.screenRecordingGranted) return;
        root.requestFailed = true;
        permissions.openSettings("Privacy_ScreenCapture");
    }

    width: content.implicitWidth
    height: content.implicitHeight

    Permissions {
        id: permissions
    }

    Timer {
        objectName: "pollTimer"
        interval: 1000
        repeat: true
        running: root.enabled && !permissions.screenRecordingGranted
        onTriggered: permissions.refresh()
    }

    PermissionStepContent {
        id: content
        symbol: "rectangle.dashed.badge.record"
        gradientStart: Theme.colorFromHex("A78BFA")
        gradientEnd: Theme.colorFromHex("7C3AED")
        title: "Allow screen capture"
        explanation: "Murmurine captures your screen so the server can\n"
                     + "understand context and give you smarter results."

        GrantedRow {
            objectName: "grantedRow"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: permissions.screenRecordingGranted
            text: "Screen capture works"
        }
        PermissionButton {
            objectName: "permissionButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !permissions.screenRecordingGranted && !root.requestFailed
            symbol: "rectangle.dashed.badge.record"
            text: "Allow Screen Capture"
            fill: root.accent
            onClicked: root.requestAccess()
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !permissions.screenRecordingGranted && root.requestFailed
            spacing: 16

            PermissionButton {
                objectName: "openSettingsButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: permissions.canOpenSettings("Privacy_ScreenCapture")
                symbol: "gear"
                text: "Open Settings"
                fill: root.accent
                onClicked: permissions.openSettings("Privacy_ScreenCapture")
            }
            PermissionManualInstructions {
                objectName: "manualInstructions"
                anchors.horizontalCenter: parent.horizontalCenter
                accent: root.accent
                heading: "If Murmurine cannot read the screen:"
                rows: [
                    { symbol: "gear", text: "Log in to an **X11** session, not **Wayland**" },
                    { symbol: "rectangle.dashed.badge.record", text: "Run **Murmurine** on that session's own display" },
                    { symbol: "plus.circle.fill", text: "Over ssh, forward the display with **ssh -Y**, not **ssh -X**" },
                    { symbol: "folder.fill", text: "Check that no security policy of the X server blocks screenshots" },
                    { symbol: "togglepower", text: "Switch back to **Murmurine**: this step checks every second" }
                ]
            }
        }
    }
}
