import QtQuick
import QtQuick.Layouts
import Murmurine

// One learned preference: its name and value, purple while enabled, and
// while hovered a switch showing the stored state and the delete button.
Rectangle {
    id: root

    required property PersonaPageModel page
    // The row's UserPreference: id, key, display_name, value, enabled.
    required property var model
    readonly property bool isOn: model.enabled
    readonly property color tint: isOn ? Theme.colorFromHex("A855F7") : Theme.tertiaryText

    objectName: "row_" + model.id
    implicitHeight: content.implicitHeight + 16
    radius: 7
    color: hover.hovered ? Qt.rgba(Theme.tertiaryText.r, Theme.tertiaryText.g, Theme.tertiaryText.b, 0.07)
                         : "transparent"
    Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }

    HoverState {
        id: hover
    }
    RowLayout {
        id: content
        x: 12
        y: 8
        width: parent.width - 24
        spacing: 12

        Rectangle {
            implicitWidth: 28
            implicitHeight: 28
            radius: 6
            color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, hover.hovered ? 0.16 : 0.1)
            Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }

            SymbolImage {
                anchors.centerIn: parent
                name: "sparkles"
                size: 12
                color: root.tint
            }
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true

            Text {
                objectName: "title"
                text: root.page ? root.page.preferenceTitle(root.model.display_name, root.model.key) : ""
                textFormat: Text.PlainText
                font: Theme.font(12, Font.DemiBold)
                color: root.isOn ? Theme.primaryText : Theme.tertiaryText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Text {
                objectName: "value"
                text: root.model.value
                textFormat: Text.PlainText
                font: Theme.font(11)
                color: root.isOn ? Theme.secondaryText : Theme.tertiaryText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        StoredStateSwitch {
            objectName: "preferenceSwitch"
            storedOn: root.isOn
            enabled: hover.hovered
            opacity: hover.hovered ? 1 : 0
            onSwitchRequested: on => root.page.setPreferenceEnabled(root.model.id, on)
            Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
        }
        RowDeleteButton {
            objectName: "deleteButton"
            shown: hover.hovered
            onClicked: root.page.removePreference(root.model.id)
        }
    }
}
