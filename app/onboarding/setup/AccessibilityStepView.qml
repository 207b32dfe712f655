import QtQuick
import Murmurine

// The step for pasting and the keys: what they need of the X server, checked
// again every 0.8 s while it is missing, so that a fix shows without a click.
OnboardingStep {
    id: root

    width: content.implicitWidth
    height: content.implicitHeight

    Permissions {
        id: permissions
    }

    Timer {
        objectName: "pollTimer"
        interval: 800
        repeat: true
        running: root.enabled && !permissions.accessibilityGranted
        onTriggered: permissions.refresh()
    }

    PermissionStepContent {
        id: content
        symbol: "hand.raised.fill"
        gradientStart: Theme.colorFromHex("5190EB")
        gradientEnd: Theme.colorFromHex("3B82F6")
        title: "Allow Murmurine to paste"
        explanation: "Murmurine needs the XTEST and XInput 2 extensions of your X server\n"
                     + "to paste your transcribed speech into any app automatically."

        GrantedRow {
            objectName: "grantedRow"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: permissions.accessibilityGranted
            text: "XTEST and XInput 2 are available"
        }
        PermissionButton {
            objectName: "permissionButton"
            anchors.horizontalCenter: parent.horizontalCenter
            // Only where the desktop has a settings program; the steps
            // below show the way by hand in any case.
            visible: !permissions.accessibilityGranted && permissions.canOpenSettings("Privacy_Accessibility")
            symbol: "lock.open.fill"
            text: "Open Settings"
            fill: root.accent
            onClicked: permissions.openSettings("Privacy_Accessibility")
        }
        PermissionManualInstructions {
            objectName: "manualInstructions"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !permissions.accessibilityGranted
            accent: root.accent
            heading: "If they are not available:"
            rows: [
                { symbol: "gear", text: "Log in to an **X11** session, not **Wayland**" },
                { symbol: "hand.raised.fill", text: "Run **xdpyinfo -queryExtensions** in a terminal" },
                { symbol: "plus.circle.fill", text: "Look for **XTEST** and **XInputExtension** in its list" },
                { symbol: "folder.fill", text: "Enable a missing one in **/etc/X11/xorg.conf**, section **Extensions**" },
                { symbol: "togglepower", text: "Log out and back in, then start **Murmurine** again" }
            ]
        }
    }
}
