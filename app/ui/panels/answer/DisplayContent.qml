import QtQuick
import QtQuick.Controls
import Murmurine

// The answer card's text: rich text the card rendered from the answer's
// markdown, selectable, scrolling once it is taller than 300.
Item {
    id: root

    // Escaped and rendered by the answer card; never raw server text.
    property string html

    implicitHeight: Math.min(300, flickable.contentHeight)

    Flickable {
        id: flickable
        anchors.fill: parent
        contentWidth: width
        contentHeight: textBlock.implicitHeight + 27
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: flickable.contentHeight > flickable.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        TextEdit {
            id: textBlock
            objectName: "displayText"
            x: 16
            y: 13
            width: flickable.width - 32
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            text: root.html
            font: Theme.font(12)
            color: Theme.panelText
            onLinkActivated: link => Qt.openUrlExternally(link)
        }
    }
}
