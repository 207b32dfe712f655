import QtQuick
import QtTest
import Murmurine
import MurmurineTesting

// The Privacy group shows what the probe found, and only then explains.
TestCase {
    id: testCase
    name: "PrivacyGroup"
    when: windowShown
    visible: true
    width: 760
    height: 400

    Component {
        id: columnComponent

        PermissionStatusColumn {
            explanation: "Required for pasting into other apps."
            destination: "Privacy_Accessibility"
        }
    }
    Component {
        id: groupComponent

        PrivacySettingsGroup {
            width: 700
        }
    }
    SignalSpy {
        id: openSpy
        signalName: "openRequested"
    }

    function test_aMissingPermissionExplainsItselfAndLeadsToTheSettings() {
        const column = createTemporaryObject(columnComponent, testCase, { granted: false })
        const badge = findChild(column, "badge")
        compare(findChild(badge, "badgeText").text, "Not Granted")
        compare(badge.tint, Theme.colorFromHex("FF9800"))
        verify(findChild(column, "explanation").visible)
        openSpy.target = column
        openSpy.clear()
        mouseClick(findChild(column, "openSettingsButton"))
        compare(openSpy.count, 1)
        compare(openSpy.signalArguments[0][0], "Privacy_Accessibility")
        column.granted = true
        compare(findChild(badge, "badgeText").text, "Granted")
        compare(badge.tint, Theme.green)
        verify(!findChild(column, "explanation").visible)
        verify(!findChild(column, "openSettingsButton").visible)
    }

    function test_theRowsShowTheProbesAnswers() {
        const group = createTemporaryObject(groupComponent, testCase)
        const permissions = group.permissions
        compare(findChild(findChild(group, "microphoneLink"), "badge").granted, permissions.microphoneGranted)
        compare(findChild(findChild(group, "accessibilityStatus"), "badge").granted, permissions.accessibilityGranted)
        compare(findChild(findChild(group, "screenRecordingStatus"), "badge").granted,
                permissions.screenRecordingGranted)
        // The test session has a default source: the virtual microphone.
        verify(permissions.microphoneGranted)
    }
}
