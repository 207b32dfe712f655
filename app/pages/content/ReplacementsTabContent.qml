import QtQuick
import QtQuick.Layouts
import Murmurine

// The replacements tab: the form for a new rule, then the rules the server
// keeps, in its order, or the empty state. Rows come and go only with the
// server's answers.
ColumnLayout {
    id: root

    required property DictionaryPageModel page
    readonly property bool isEmpty: AppState.dictionaryEntries.count === 0

    function addRule() {
        if (root.page.addRule(matchField.text, replacementField.text)) {
            matchField.clear()
            replacementField.clear()
        }
        matchField.forceActiveFocus()
    }

    spacing: 0

    Text {
        text: "Add correction rules for words Murmurine often mishears. Applied after transcription."
        font: Theme.font(12)
        color: Theme.tertiaryText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.bottomMargin: 14
    }
    PageErrorBanner {
        objectName: "dictionaryErrorBanner"
        message: AppState.dictionaryError
        maximumLines: 0
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.bottomMargin: shown ? 10 : 0
        onRetryRequested: root.page.retryRules()
    }
    AddEntryCard {
        caption: "ADD NEW RULE"
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.bottomMargin: 4

        AppTextField {
            id: matchField
            objectName: "matchField"
            placeholder: "Word or phrase"
            Layout.fillWidth: true
        }
        SymbolImage {
            name: "arrow.right"
            size: 11
            color: Theme.tertiaryText
            Layout.preferredWidth: 16
        }
        AppTextField {
            id: replacementField
            objectName: "replacementField"
            placeholder: "Replacement"
            Layout.fillWidth: true
        }
        AddEntryButton {
            objectName: "addButton"
            canAdd: root.page.canAddRule(matchField.text, replacementField.text)
            onClicked: root.addRule()
        }
    }
    ListDivider {
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.topMargin: 10
        Layout.bottomMargin: 10
    }
    ContentEmptyState {
        objectName: "rulesEmptyState"
        visible: root.isEmpty
        icon: "character.cursor.ibeam"
        title: "No replacement rules yet"
        subtitle: "Add rules above to fix words Murmurine\nconsistently mishears."
    }
    RowLayout {
        visible: !root.isEmpty
        spacing: 0
        Layout.leftMargin: 36
        Layout.rightMargin: 36
        Layout.bottomMargin: 4

        SectionCaption {
            text: "WORD / PHRASE"
            tracking: 0.5
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
        Item {
            implicitWidth: 24
        }
        SectionCaption {
            text: "REPLACEMENT"
            tracking: 0.5
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
        Text {
            objectName: "entryCount"
            text: AppState.dictionaryEntries.count + " entries"
            font: Theme.font(10)
            color: Theme.tertiaryText
        }
        Item {
            implicitWidth: 28
        }
    }
    EntryListView {
        objectName: "rulesList"
        visible: !root.isEmpty
        model: AppState.dictionaryEntries

        delegate: ReplacementEntryRow {
            id: row
            x: 24
            width: ListView.view.width - 48
            onDeleteRequested: root.page.deleteRule(row.model.id) // qmllint disable unqualified
        }
    }
}
