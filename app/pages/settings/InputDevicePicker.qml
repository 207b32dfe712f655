import QtQuick
import QtQuick.Controls.Basic
import Murmurine

// The input device: "System Default" (stored as the empty identifier) and the
// machine's recording sources. A stored identifier that is not among them
// selects no entry and stays until the user picks one. Drawn in the theme's
// field colours, the open list too, in both schemes.
ComboBox {
    id: root

    readonly property var entries: [{ id: "", name: "System Default" }, ...sources.sources]

    model: entries
    textRole: "name"
    valueRole: "id"
    currentIndex: entries.findIndex(entry => entry.id === AppState.settings.inputDeviceId)
    implicitWidth: 220
    implicitHeight: 28
    font: Theme.font(12)
    hoverEnabled: true
    Accessible.name: "Device"
    onActivated: index => AppState.setInputDevice(entries[index].id)

    InputSources {
        id: sources
    }

    background: Rectangle {
        objectName: "pickerBackground"
        radius: 6
        color: Theme.inputBackground
        border.width: 1
        border.color: root.visualFocus || root.popup.visible ? Theme.accent : Theme.fieldBorder
    }
    contentItem: Text {
        objectName: "pickerText"
        leftPadding: 8
        rightPadding: root.indicator.width + 8
        text: root.displayText
        textFormat: Text.PlainText
        font: root.font
        color: Theme.primaryText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: SymbolImage {
        x: root.width - width - 8
        y: (root.height - height) / 2
        name: "chevron.down"
        size: 10
        color: Theme.secondaryText
    }
    delegate: ItemDelegate {
        id: entry

        required property var modelData
        required property int index

        width: root.width - 8 // qmllint disable unqualified
        highlighted: root.highlightedIndex === entry.index // qmllint disable unqualified
        hoverEnabled: true
        Accessible.name: modelData.name

        contentItem: Text {
            text: entry.modelData.name
            textFormat: Text.PlainText
            font: root.font // qmllint disable unqualified
            color: entry.highlighted ? "white" : Theme.primaryText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 4
            color: entry.highlighted ? Theme.accent : "transparent"
        }
    }
    popup: Popup {
        objectName: "pickerPopup"
        y: root.height + 2
        width: root.width
        implicitHeight: contentItem.implicitHeight + 8
        padding: 4

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
        }
        background: Rectangle {
            radius: 8
            color: Theme.cardBackground
            border.width: 1
            border.color: Theme.outline
        }
    }
}
