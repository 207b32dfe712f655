import QtQuick
import Murmurine

// The large key of the Fn-key test: grey at rest; green, glowing and a little
// larger while held, with a springy change.
Item {
    id: key

    property string label
    property bool held
    property color green
    property color darkGreen

    width: 128
    height: 128

    CardShadow {
        target: cap
        cornerRadius: 24
        radius: 18
        offsetY: 6
        color: key.held ? Qt.rgba(key.green.r, key.green.g, key.green.b, 0.45) : Theme.shadow
    }

    Rectangle {
        id: cap
        anchors.fill: parent
        radius: 24
        scale: key.held ? 1.1 : 1.0
        border.width: 2
        border.color: key.held ? key.green : Theme.outline
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: key.held ? key.green : Theme.cardBackground }
            GradientStop { position: 1; color: key.held ? key.darkGreen : Theme.cardBackground }
        }

        Behavior on scale { NumberAnimation { duration: 250; easing.type: Easing.OutBack; easing.overshoot: 2.5 } }
    }

    Text {
        objectName: "fnKeyLabel"
        anchors.centerIn: parent
        width: parent.width - 16
        height: parent.height - 16
        text: key.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        fontSizeMode: Text.Fit
        minimumPixelSize: 14
        font: Theme.font(36, Font.Bold)
        color: key.held ? "white" : Theme.primaryText
    }
}
