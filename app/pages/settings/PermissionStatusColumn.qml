import QtQuick
import QtQuick.Layouts
import Murmurine

// One permission's state: its badge, and while it is missing why it is
// needed and a way to the desktop's settings: its settings program where
// there is one, else what to do by hand.
ColumnLayout {
    id: root

    property bool granted
    property string explanation
    property string destination
    property bool canOpenSettings: true
    // What to do when the desktop has no settings program.
    property string manualHint

    signal openRequested(string destination)

    spacing: 6

    PermissionStatusBadge {
        objectName: "badge"
        granted: root.granted
        Layout.alignment: Qt.AlignRight
    }
    Text {
        objectName: "explanation"
        visible: !root.granted
        text: root.explanation
        font: Theme.font(10)
        color: Theme.tertiaryText
        horizontalAlignment: Text.AlignRight
        Layout.alignment: Qt.AlignRight
    }
    Text {
        objectName: "manualHint"
        visible: !root.granted && !root.canOpenSettings
        text: root.manualHint
        font: Theme.font(10)
        color: Theme.secondaryText
        horizontalAlignment: Text.AlignRight
        Layout.alignment: Qt.AlignRight
    }
    OpenSystemSettingsButton {
        objectName: "openSettingsButton"
        visible: !root.granted && root.canOpenSettings
        destination: root.destination
        Layout.alignment: Qt.AlignRight
        onOpenRequested: anchor => root.openRequested(anchor)
    }
}
