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
    // The style that plays, also on a first run whose settings name none.
    readonly property bool isSelected: AppState.playingSoundStyle === modelData.style
    readonly property bool previewPending: previewDelay.running
    // 1 when chosen, 0 when not; a change of the choice eases between them,
    // while hovering changes the look at once.
    property real selection: isSelected ? 1 : 0
    Behavior on selection { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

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
            color: Theme.blend(Theme.secondaryText, Theme.accent, root.selection)
            Layout.alignment: Qt.AlignHCenter
        }
        Text {
            text: root.modelData.title
            font: Theme.font(13, Font.DemiBold)
            color: Theme.blend(Theme.secondaryText, Theme.primaryText, root.selection)
            Layout.alignment: Qt.AlignHCenter
        }
    }
    background: Rectangle {
        objectName: "cardBackground"
        radius: 10
        color: Theme.blend(root.hovered ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0),
                           Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12), root.selection)
        border.width: 1 + 0.5 * root.selection
        border.color: Theme.blend(Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, 0.5),
                                  Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.5), root.selection)
    }
}
