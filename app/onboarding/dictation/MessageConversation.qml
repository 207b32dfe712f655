import QtQuick
import QtQuick.Controls.Basic as Basic
import Murmurine

// The chat mock application: a short conversation, the messages the user
// sent, and the input field that dictated texts land in unsent. Return or the
// send button sends the field's text without white space at its ends.
FocusScope {
    id: chat

    property color accent
    property string fieldText

    signal fieldEdited(string text)

    function sendMessage() {
        const message = DictationDemo.messageToSend(chat.fieldText);
        if (message === "") return;
        sentMessages.append({ text: message });
        chat.fieldEdited("");
    }

    ListModel {
        id: sentMessages
    }

    Flickable {
        id: conversation
        objectName: "conversation"
        anchors { top: parent.top; left: parent.left; right: parent.right; bottom: divider.top }
        clip: true
        contentWidth: width
        contentHeight: messages.height + 24
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: Basic.ScrollBar {}

        // A new message grows the conversation: follow it to its end.
        onContentHeightChanged: {
            if (sentMessages.count === 0) return;
            followEnd.to = Math.max(0, conversation.contentHeight - conversation.height);
            followEnd.restart();
        }

        NumberAnimation {
            id: followEnd
            target: conversation
            property: "contentY"
            duration: 250
            easing.type: Easing.OutQuad
        }

        Column {
            id: messages
            x: 14
            y: 12
            width: conversation.width - 28
            spacing: 8

            add: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutQuad }
                NumberAnimation { property: "y"; from: messages.height; duration: 300; easing.type: Easing.OutBack }
            }

            ChatBubble {
                text: "Hey, you free later?"
                maxWidth: messages.width
            }
            ChatBubble {
                anchors.right: parent.right
                text: "Yeah, what's up?"
                outgoing: true
                accent: chat.accent
                maxWidth: messages.width
            }
            Row {
                topPadding: 2
                spacing: 5

                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "mic.fill"
                    size: 9
                    color: Qt.rgba(chat.accent.r, chat.accent.g, chat.accent.b, 0.7)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Try: \"we can meet at 4\""
                    font: Theme.font(11)
                    color: Theme.tertiaryText
                }
            }
            Repeater {
                model: sentMessages
                delegate: ChatBubble {
                    required text
                    objectName: "sentMessage"
                    anchors.right: parent ? parent.right : undefined
                    outgoing: true
                    accent: chat.accent // qmllint disable unqualified
                    maxWidth: messages.width // qmllint disable unqualified
                }
            }
            Item {
                objectName: "msgBottom"
                width: 1
                height: 1
            }
        }
    }

    Rectangle {
        id: divider
        anchors { left: parent.left; right: parent.right; bottom: inputBar.top }
        height: 1
        color: Theme.outline
    }

    Row {
        id: inputBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        padding: 10
        leftPadding: 14
        rightPadding: 14
        spacing: 10

        Basic.TextField {
            id: field
            objectName: "messageField"
            anchors.verticalCenter: parent.verticalCenter
            width: inputBar.width - 28 - 10 - sendButton.width
            focus: true
            text: chat.fieldText
            placeholderText: "Type a message…"
            placeholderTextColor: Theme.tertiaryText
            font: Theme.font(13)
            color: Theme.primaryText
            selectionColor: Theme.accent
            selectedTextColor: "white"
            leftPadding: 12
            rightPadding: 12
            topPadding: 8
            bottomPadding: 8
            background: Rectangle {
                radius: 18
                color: Theme.windowBackground
                border.width: 1
                border.color: Theme.outline
            }
            onTextEdited: chat.fieldEdited(text)
            onAccepted: chat.sendMessage()
        }

        Rectangle {
            id: sendButton
            objectName: "sendButton"
            readonly property bool empty: chat.fieldText === ""

            anchors.verticalCenter: parent.verticalCenter
            width: 34
            height: 34
            radius: 17
            enabled: !sendButton.empty
            color: sendButton.empty ? Theme.onboardingControl : chat.accent
            Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }

            Accessible.role: Accessible.Button
            Accessible.name: "Send"
            Accessible.onPressAction: chat.sendMessage()

            SymbolImage {
                anchors.centerIn: parent
                name: "arrow.up"
                size: 13
                color: sendButton.empty ? Theme.tertiaryText : "white"
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: chat.sendMessage()
            }
        }
    }
}
