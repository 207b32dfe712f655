import QtQuick
import QtQuick.Layouts
import Murmurine

// The vocabulary tab: the add form, then the words the server keeps, in its
// order, or the empty state. Rows come and go only with the server's answers.
ColumnLayout {
    id: root

    required property DictionaryPageModel page
    readonly property bool isEmpty: AppState.vocabEntries.count === 0

    function addWord() {
        if (root.page.addWord(wordField.text))
            wordField.clear()
        wordField.forceActiveFocus()
    }

    spacing: 0

    Text {
        text: "Add words or names that Murmurine should recognize. These are passed to the speech model to improve accuracy."
        font: Theme.font(12)
        color: Theme.tertiaryText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.bottomMargin: 14
    }
    PageErrorBanner {
        objectName: "vocabErrorBanner"
        message: AppState.vocabError
        maximumLines: 0
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.bottomMargin: shown ? 10 : 0
        onRetryRequested: root.page.retryVocabulary()
    }
    AddEntryCard {
        caption: "ADD VOCABULARY WORD"
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.bottomMargin: 4

        AppTextField {
            id: wordField
            objectName: "wordField"
            placeholder: "Word or name (e.g. Murmurine)"
            Layout.fillWidth: true
        }
        AddEntryButton {
            objectName: "addButton"
            canAdd: root.page.canAddWord(wordField.text)
            onClicked: root.addWord()
        }
    }
    ListDivider {
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.topMargin: 10
        Layout.bottomMargin: 10
    }
    ContentEmptyState {
        objectName: "vocabEmptyState"
        visible: root.isEmpty
        icon: "text.book.closed"
        title: "No vocabulary words yet"
        subtitle: "Add words or names above to help\nMurmurine recognize them accurately."
    }
    RowLayout {
        visible: !root.isEmpty
        Layout.leftMargin: 36
        Layout.rightMargin: 36
        Layout.bottomMargin: 4

        SectionCaption {
            text: "WORD / NAME"
            tracking: 0.5
            Layout.fillWidth: true
        }
        Text {
            objectName: "entryCount"
            text: AppState.vocabEntries.count + " entries"
            font: Theme.font(10)
            color: Theme.tertiaryText
        }
    }
    EntryListView {
        objectName: "vocabList"
        visible: !root.isEmpty
        model: AppState.vocabEntries

        delegate: VocabEntryRow {
            id: row
            x: 24
            width: ListView.view.width - 48
            onDeleteRequested: root.page.deleteWord(row.model.id) // qmllint disable unqualified
        }
    }
}
