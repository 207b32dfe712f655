import QtQuick
import QtQuick.Layouts
import Murmurine

// The tip of the day: one of six tips, chosen by the day of the year.
Item {
    id: root

    readonly property var tip: PageFormat.tipOfTheDay()

    implicitHeight: card.implicitHeight

    CardShadow {
        target: card
        radius: ThemeManager.isDark ? 16 : 12
        color: Theme.shadow
    }
    AppCard {
        id: card
        width: parent.width

        ColumnLayout {
            width: parent.width
            spacing: 14

            Row {
                spacing: 5

                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "lightbulb.fill"
                    size: 10
                    color: Theme.colorFromHex("F59E0B")
                }
                SectionCaption {
                    text: "TIP OF THE DAY"
                    tracking: 0.8
                }
            }
            Rectangle {
                implicitHeight: 1
                color: Theme.outline
                Layout.fillWidth: true
            }
            RowLayout {
                spacing: 14
                Layout.fillWidth: true

                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 10
                    color: Qt.rgba(root.tip.iconColor.r, root.tip.iconColor.g, root.tip.iconColor.b, 0.12)
                    Layout.alignment: Qt.AlignTop

                    SymbolImage {
                        anchors.centerIn: parent
                        name: root.tip.icon
                        size: 17
                        color: root.tip.iconColor
                    }
                }
                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop

                    Text {
                        objectName: "tipTitle"
                        text: root.tip.title
                        font: Theme.font(12, Font.DemiBold)
                        color: Theme.primaryText
                        Layout.fillWidth: true
                    }
                    Text {
                        objectName: "tipBody"
                        text: root.tip.body
                        font: Theme.font(12)
                        color: Theme.secondaryText
                        wrapMode: Text.Wrap
                        lineHeight: 1.2
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
