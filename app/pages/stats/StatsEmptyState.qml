import QtQuick
import QtQuick.Layouts
import Murmurine

// The statistics page without figures.
Item {
    ColumnLayout {
        anchors.centerIn: parent
        spacing: 14

        Rectangle {
            implicitWidth: 72
            implicitHeight: 72
            radius: 36
            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.08)
            Layout.alignment: Qt.AlignHCenter

            SymbolImage {
                anchors.centerIn: parent
                name: "chart.bar.fill"
                size: 28
                color: Theme.accent
                opacity: 0.7
            }
        }
        ColumnLayout {
            spacing: 5
            Layout.alignment: Qt.AlignHCenter

            Text {
                text: "No stats available"
                font: Theme.font(14, Font.DemiBold)
                color: Theme.secondaryText
                Layout.alignment: Qt.AlignHCenter
            }
            Text {
                text: "Start dictating to see your\nusage statistics here."
                font: Theme.font(12)
                color: Theme.tertiaryText
                horizontalAlignment: Text.AlignHCenter
                lineHeight: 1.15
                Layout.maximumWidth: 240
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }
}
