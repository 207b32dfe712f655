import QtQuick
import QtQuick.Layouts
import Murmurine

// "DAILY USAGE": a bar per calendar day of the period (per week or month
// when the period is long), its dictations in the accent colour with the
// assistant requests stacked on top in violet, date labels along the bottom
// as far apart as they need and a few whole numbers up the side.
Item {
    id: root

    // The days, AppState.dailyStats.
    property alias days: layout.days
    readonly property color assistantColor: Theme.colorFromHex("8B5CF6")
    readonly property color gridColor: Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, 0.3)

    implicitHeight: card.implicitHeight

    DailyChartLayout {
        id: layout
        plotWidth: chart.plotWidth
        labelFont: Theme.font(9)
    }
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
            spacing: 12

            RowLayout {
                spacing: 5
                Layout.fillWidth: true

                SymbolImage {
                    name: "chart.bar.fill"
                    size: 10
                    color: Theme.accent
                }
                SectionCaption {
                    text: "DAILY USAGE"
                    tracking: 0.8
                }
                Item {
                    Layout.fillWidth: true
                }
                Row {
                    spacing: 12

                    LegendDot {
                        color: Theme.accent
                        label: "Dictation"
                    }
                    LegendDot {
                        color: root.assistantColor
                        label: "Assistant"
                    }
                }
            }
            Rectangle {
                implicitHeight: 1
                color: Theme.outline
                Layout.fillWidth: true
            }
            Item {
                id: chart
                objectName: "chartArea"
                // Room for the value labels at the right and the dates below.
                readonly property real plotWidth: width - 24
                readonly property real plotHeight: height - 16
                readonly property real columnWidth: layout.columns.length > 0
                                                    ? plotWidth / layout.columns.length : plotWidth

                implicitHeight: 180
                Layout.fillWidth: true

                // qmllint disable unqualified
                Repeater {
                    model: layout.ticks

                    Item {
                        required property real modelData
                        readonly property real lineY: chart.plotHeight * (1 - modelData / layout.top)

                        Rectangle {
                            y: parent.lineY
                            width: chart.plotWidth
                            height: 0.5
                            color: root.gridColor
                        }
                        Text {
                            x: chart.plotWidth + 4
                            y: parent.lineY - height / 2
                            text: String(parent.modelData)
                            font: Theme.font(9)
                            color: Theme.tertiaryText
                        }
                    }
                }
                Repeater {
                    objectName: "dateMarks"
                    model: layout.labels

                    Item {
                        required property var modelData

                        x: (modelData.column + 0.5) * chart.columnWidth
                        height: chart.height

                        Rectangle {
                            width: 0.5
                            height: chart.plotHeight
                            color: root.gridColor
                        }
                        Text {
                            objectName: "dateLabel"
                            x: -width / 2
                            y: chart.plotHeight + 3
                            text: parent.modelData.text
                            font: layout.labelFont
                            color: Theme.tertiaryText
                        }
                    }
                }
                Repeater {
                    objectName: "columns"
                    model: layout.columns

                    Item {
                        required property var modelData
                        required property int index

                        x: index * chart.columnWidth
                        width: chart.columnWidth
                        height: chart.plotHeight

                        Rectangle {
                            objectName: "dictationBar"
                            readonly property real barHeight: chart.plotHeight * parent.modelData.dictation / layout.top
                            x: parent.width * 0.2
                            y: chart.plotHeight - barHeight
                            width: parent.width * 0.6
                            height: barHeight
                            radius: Math.min(3, width / 2, height / 2)
                            color: Theme.accent
                        }
                        Rectangle {
                            objectName: "assistantBar"
                            readonly property real barHeight: chart.plotHeight * parent.modelData.assistant / layout.top
                            x: parent.width * 0.2
                            y: chart.plotHeight * (1 - (parent.modelData.dictation + parent.modelData.assistant)
                                                   / layout.top)
                            width: parent.width * 0.6
                            height: barHeight
                            radius: Math.min(3, width / 2, height / 2)
                            color: root.assistantColor
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
