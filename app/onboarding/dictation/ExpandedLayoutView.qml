import QtQuick
import Murmurine

// A mock application of the try-styles step with its editor: each dictated
// text is appended to what the editor (or the chat's input field) holds. Its
// text lives as long as the layout stays chosen.
Item {
    id: view

    // {name, icon, accent} of StyleLayouts.
    required property var layout
    required property OnboardingController flow
    // The editor's text (mail, note) or the message field's (message).
    property string editorText

    readonly property color accent: view.layout.accent

    // A dictated text landed in the editor.
    signal dictated

    objectName: "expandedLayout" + view.layout.name

    // In from the trailing edge, fading in.
    function arrive() {
        view.x = view.width;
        view.opacity = 0;
        arrival.start();
    }

    // Out by fading, then gone; it takes no more dictations meanwhile.
    function leave() {
        view.enabled = false;
        departure.start();
    }

    function appendTranscription(text: string) {
        view.editorText = DictationDemo.appendTranscription(view.editorText, text);
        view.dictated();
    }

    ParallelAnimation {
        id: arrival
        NumberAnimation { target: view; property: "x"; to: 0; duration: 220; easing.type: Easing.InOutQuad }
        NumberAnimation { target: view; property: "opacity"; to: 1; duration: 220; easing.type: Easing.InOutQuad }
    }

    SequentialAnimation {
        id: departure
        NumberAnimation { target: view; property: "opacity"; to: 0; duration: 220; easing.type: Easing.InOutQuad }
        ScriptAction { script: view.destroy() }
    }

    Connections {
        target: view.flow
        enabled: view.enabled
        function onDictationArrived(text: string) {
            view.appendTranscription(text);
        }
    }

    // The editor takes the keyboard focus and shows its cursor where the
    // dictation will land.
    Timer {
        interval: 300
        running: true
        onTriggered: content.forceActiveFocus()
    }

    CardShadow {
        target: card
        cornerRadius: 14
        radius: 14
        offsetY: 5
        color: Qt.rgba(view.accent.r, view.accent.g, view.accent.b, 0.18)
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 14
        color: Theme.cardBackground

        // The title bar: rounded at the top only, its lower corners squared
        // by a strip of the same colour.
        Rectangle {
            id: titleBar
            width: parent.width
            height: titleRow.implicitHeight + 20
            radius: 14
            color: view.accent

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: view.accent
            }
            Row {
                id: titleRow
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    name: view.layout.icon
                    size: 13
                    color: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.layout.name
                    font: Theme.font(14, Font.DemiBold)
                    color: "white"
                }
            }
        }

        Loader {
            id: content
            anchors { top: titleBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            anchors.bottomMargin: card.radius / 2
            focus: true
            sourceComponent: ({ Mail: mailContent, Note: noteContent, Message: messageContent })[view.layout.name]
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "transparent"
        border.width: 1.5
        border.color: Qt.rgba(view.accent.r, view.accent.g, view.accent.b, 0.35)
    }

    Component {
        id: mailContent

        Column {
            HeaderLine { label: "To:"; value: "maren@example.com" }
            Divider { x: 14; width: parent.width - 28 }
            HeaderLine { label: "Subject:"; value: "Meeting notes from today" }
            Divider { width: parent.width }
            StyleSuggestionRow {
                width: parent.width
                accent: view.accent // qmllint disable unqualified
                sample: "Hi Maren I will miss our meeting send me documents please best"
            }
            Divider { width: parent.width; opacity: 0.35 }
            StyleEditor {
                id: mailEditor
                width: parent.width
                height: parent.height - y
                focus: true
                verticalInset: 10
                text: view.editorText // qmllint disable unqualified
                onEdited: text => view.editorText = text
                Connections {
                    target: view // qmllint disable unqualified
                    function onDictated() { mailEditor.moveCursorToEnd(); }
                }
            }
        }
    }

    Component {
        id: noteContent

        Column {
            Text {
                objectName: "noteDateLine"
                leftPadding: 14
                rightPadding: 14
                topPadding: 10
                bottomPadding: 6
                text: "Today · " + new Date().toLocaleTimeString(Qt.locale(), Locale.ShortFormat)
                font: Theme.font(11)
                color: Theme.tertiaryText
            }
            StyleSuggestionRow {
                width: parent.width
                accent: view.accent // qmllint disable unqualified
                sample: "here is the shopping list, egg, chocolate, tomatoes, water"
            }
            Divider { width: parent.width; opacity: 0.35 }
            StyleEditor {
                id: noteEditor
                width: parent.width
                height: parent.height - y
                focus: true
                verticalInset: 8
                text: view.editorText // qmllint disable unqualified
                onEdited: text => view.editorText = text
                Connections {
                    target: view // qmllint disable unqualified
                    function onDictated() { noteEditor.moveCursorToEnd(); }
                }
            }
        }
    }

    Component {
        id: messageContent

        MessageConversation {
            focus: true
            accent: view.accent // qmllint disable unqualified
            fieldText: view.editorText // qmllint disable unqualified
            onFieldEdited: text => view.editorText = text
        }
    }

    component HeaderLine: Row {
        id: line

        property string label
        property string value

        leftPadding: 14
        rightPadding: 14
        topPadding: 9
        bottomPadding: 9
        spacing: 8

        Text {
            width: 52
            text: line.label
            font: Theme.font(12, Font.DemiBold)
            color: Theme.tertiaryText
        }
        Text {
            text: line.value
            font: Theme.font(12)
            color: Theme.secondaryText
        }
    }

    component Divider: Rectangle {
        height: 1
        color: Theme.outline
    }
}
