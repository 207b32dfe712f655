import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Murmurine

// One sound style to choose: its symbol and title, highlighted when it is the
// chosen one. Resting the pointer on it for 0.3 s asks for a preview once;
// leaving before then, or the card going away, cancels the wait.
AbstractButton {
    id: root

    // {style, title, symbol}
    required property var modelData
    readonly property bool isSelected: AppState.settings.soundEffectStyle === modelData.style
    readonly property bool previewPending: previewDelay.running

    signal previewRequested(string style)

    objectName: "soundStyle_" + modelData.style
    Layout.fillWidth: true
    // The four cards share the row equally.
    Layout.preferredWidth: 1
    topPadding: 14
    bottomPadding: 14
    hoverEnabled: true
    Accessible.name: modelData.title
    onClicked: AppState.setSoundEffectStyle(modelData.style)
    onHoveredChanged: hovered ? previewDelay.restart() : previewDelay.stop()

    Timer {
        id: previewDelay
        interval: 300
        onTriggered: root.previewRequested(root.modelData.style)
    }
    contentItem: ColumnLayout {
        spacing: 8

        SymbolImage {
            name: root.modelData.symbol
            size: 22
            color: root.isSelected ? Theme.accent : Theme.secondaryText
            Layout.alignment: Qt.AlignHCenter
        }
        Text {
            text: root.modelData.title
            font: Theme.font(13, Font.DemiBold)
            color: root.isSelected ? Theme.primaryText : Theme.secondaryText
            Layout.alignment: Qt.AlignHCenter
        }
    }
    background: Rectangle {
        objectName: "cardBackground"
        radius: 10
        color: root.isSelected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12)
                               : root.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
        border.width: root.isSelected ? 1.5 : 1
        border.color: root.isSelected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.5)
                                      : Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, 0.5)
    }
}
