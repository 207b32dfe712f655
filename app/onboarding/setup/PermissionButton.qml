import QtQuick
import QtQuick.Controls
import Murmurine

// The one action of a permission step: a symbol (when given) and a text, in
// white on the accent.
AbstractButton {
    id: button

    property string symbol
    property color fill

    implicitWidth: 280
    implicitHeight: 52
    hoverEnabled: true

    background: Rectangle {
        radius: 14
        color: button.fill
    }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 8

            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.symbol !== ""
                name: button.symbol
                size: 16
                color: "white"
            }
            Text {
                objectName: "permissionButtonText"
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                font: Theme.font(16, Font.DemiBold)
                color: "white"
            }
        }
    }
}
