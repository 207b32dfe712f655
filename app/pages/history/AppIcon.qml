import QtQuick
import Murmurine

// The icon of the application a dictation went to, 14 x 14 with rounded
// corners, found by its identifier or its name among the running windows and
// the installed applications; the "app.dashed" symbol when none is found.
Item {
    id: root

    property string applicationId
    property string applicationName
    readonly property bool hasIcon: icon.hasIcon

    implicitWidth: 14
    implicitHeight: 14

    AppIconImage {
        id: icon
        anchors.fill: parent
        applicationId: root.applicationId
        applicationName: root.applicationName
    }
    SymbolImage {
        objectName: "placeholderGlyph"
        anchors.centerIn: parent
        visible: !icon.hasIcon
        name: "app.dashed"
        size: 11
        color: Theme.tertiaryText
    }
}
