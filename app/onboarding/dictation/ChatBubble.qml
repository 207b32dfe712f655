import QtQuick
import Murmurine

// A chat message: grey for the other person, the accent with white text for
// the user's own. Shown as typed.
Rectangle {
    id: bubble

    property string text
    property bool outgoing
    property color accent
    // Where its words start to wrap.
    property real maxWidth: 300

    implicitWidth: Math.min(label.implicitWidth, bubble.maxWidth - 24) + 24
    implicitHeight: label.height + 16
    width: implicitWidth
    height: implicitHeight
    radius: 16
    color: bubble.outgoing ? bubble.accent : Theme.onboardingControl

    Text {
        id: label
        x: 12
        y: 8
        width: bubble.width - 24
        text: bubble.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.font(13)
        color: bubble.outgoing ? "white" : Theme.primaryText
    }
}
