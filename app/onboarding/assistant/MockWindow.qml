import QtQuick
import Murmurine

// A mock application's window: a title bar in `barColor` (a symbol and a
// title in white) over a body, on the card fill, inside one rounded outline
// whose corners also round the bar.
Item {
    id: window

    property real radius: 12
    property color barColor
    property string symbol
    property real symbolSize
    property real symbolOpacity: 1
    property string title
    property real titleSize
    property real barSpacing: 8
    property real horizontalInset: 14
    property real verticalInset: 10
    default property alias body: bodyColumn.data

    implicitHeight: bar.height + bodyColumn.implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: window.radius
        color: ThemeManager.isDark ? Theme.colorFromHex("282725") : Theme.colorFromHex("F7F7F7")
    }

    Rectangle {
        id: bar
        width: parent.width
        height: barRow.implicitHeight + 2 * window.verticalInset
        radius: window.radius
        color: window.barColor

        // Square lower corners: only the window's top corners are round.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: Math.min(window.radius, parent.height / 2)
            color: window.barColor
        }

        Row {
            id: barRow
            x: window.horizontalInset
            anchors.verticalCenter: parent.verticalCenter
            spacing: window.barSpacing

            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                name: window.symbol
                size: window.symbolSize
                color: Qt.rgba(1, 1, 1, window.symbolOpacity)
            }
            Text {
                objectName: "windowTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: window.title
                textFormat: Text.PlainText
                font: Theme.font(window.titleSize, Font.DemiBold)
                color: "white"
            }
        }
    }

    Column {
        id: bodyColumn
        y: bar.height
        width: parent.width
    }

    Rectangle {
        anchors.fill: parent
        radius: window.radius
        color: "transparent"
        border.width: 1
        border.color: ThemeManager.isDark ? Theme.colorFromHex("5A5A60") : Theme.colorFromHex("E5E5E7")
    }
}
