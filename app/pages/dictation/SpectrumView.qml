import QtQuick
import Murmurine

// The live bars of the dictation page: the first 12 bands mirrored around the
// middle, 6 wide and 2 apart, each as tall as its level times 60 (4 at
// least), blue in the middle and teal towards the ends. Bars keep their place
// and animate to each new level.
Item {
    id: root

    // The band levels, AppState.spectrumData.
    property var bands: []

    implicitHeight: 60

    SpectrumBars {
        id: bars
        bands: root.bands
    }
    Row {
        anchors.centerIn: parent
        spacing: 2

        Repeater {
            objectName: "bars"
            model: bars

            Rectangle {
                required property real level
                required property bool isCentral
                required property real tintOpacity

                anchors.verticalCenter: parent.verticalCenter
                width: 6
                height: Math.max(level * 60, 4)
                radius: 2
                color: Qt.rgba((isCentral ? Theme.accent : Theme.teal).r, (isCentral ? Theme.accent : Theme.teal).g,
                               (isCentral ? Theme.accent : Theme.teal).b, tintOpacity)
                Behavior on height { NumberAnimation { duration: 80; easing.type: Easing.OutQuad } }
            }
        }
    }
}
