import QtQuick
import QtQuick.Controls.Basic as Basic
import Murmurine

// The multi-line editor of the mail and note mock applications, bound both
// ways to the view's text; the placeholder sits where the text will start.
Basic.ScrollView {
    id: scroller

    property string text
    // Above and below the placeholder and the text.
    property real verticalInset: 10

    signal edited(string text)

    // After a dictation: the cursor follows the text to its end.
    function moveCursorToEnd() {
        editor.cursorPosition = editor.length;
    }

    Basic.TextArea {
        id: editor
        objectName: "styleEditor"
        focus: true
        text: scroller.text
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        font: Theme.font(14)
        color: Theme.primaryText
        selectionColor: Theme.accent
        selectedTextColor: "white"
        placeholderText: "Start typing here…"
        placeholderTextColor: Theme.tertiaryText
        leftPadding: 14
        rightPadding: 14
        topPadding: scroller.verticalInset
        bottomPadding: scroller.verticalInset
        background: null
        onTextChanged: if (text !== scroller.text) scroller.edited(text)
    }
}
