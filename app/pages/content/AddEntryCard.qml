import QtQuick
import QtQuick.Layouts
import Murmurine

// The card around an add form: a "plus.circle.fill" and the caption, then the
// form's fields in a row, 8 apart.
// Usage: AddEntryCard { caption: "ADD NEW RULE"; AppTextField { ... } AddEntryButton { ... } }
AppCard {
    id: root

    property string caption
    default property alias fields: fieldRow.data

    ColumnLayout {
        width: parent.width
        spacing: 10

        RowLayout {
            spacing: 6

            SymbolImage {
                name: "plus.circle.fill"
                size: 11
                color: Theme.accent
            }
            SectionCaption {
                text: root.caption
            }
        }
        RowLayout {
            id: fieldRow
            spacing: 8
            Layout.fillWidth: true
        }
    }
}
