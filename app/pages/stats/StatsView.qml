import QtQuick
import QtQuick.Layouts
import Murmurine

// The statistics page: the period selector, the error banner, and the daily
// chart with the stat cards of the selected period (placeholders while they
// are asked for, an empty state when there are none).
Item {
    id: root

    // The period the page starts with; the main window passes "month".
    property string initialPeriod: "month"
    readonly property alias page: page

    StatsPageModel {
        id: page
        appState: AppState
    }
    Component.onCompleted: {
        if (initialPeriod !== page.selectedPeriod)
            page.selectPeriod(initialPeriod)
        else
            page.appear()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHeader {
            title: "Stats"
            bottomPadding: 10

            RefreshButton {
                objectName: "refreshButton"
                onClicked: page.refresh()
            }
        }
        Rectangle {
            implicitWidth: periods.implicitWidth + 10
            implicitHeight: periods.implicitHeight + 10
            radius: height / 2
            color: Theme.subtleFill
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 16

            Row {
                id: periods
                anchors.centerIn: parent
                spacing: 6

                StatsPeriodButton {
                    objectName: "period_today"
                    label: page.periodLabel("today")
                    isSelected: page.selectedPeriod === "today"
                    onClicked: page.selectPeriod("today")
                }
                StatsPeriodButton {
                    objectName: "period_week"
                    label: page.periodLabel("week")
                    isSelected: page.selectedPeriod === "week"
                    onClicked: page.selectPeriod("week")
                }
                StatsPeriodButton {
                    objectName: "period_month"
                    label: page.periodLabel("month")
                    isSelected: page.selectedPeriod === "month"
                    onClicked: page.selectPeriod("month")
                }
                StatsPeriodButton {
                    objectName: "period_all"
                    label: page.periodLabel("all")
                    isSelected: page.selectedPeriod === "all"
                    onClicked: page.selectPeriod("all")
                }
            }
        }
        PageErrorBanner {
            objectName: "statsErrorBanner"
            message: AppState.statsError
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: shown ? 10 : 0
            onRetryRequested: page.refresh()
        }
        StatsSkeletonGrid {
            objectName: "skeletonGrid"
            visible: page.content === StatsPageModel.Loading
            Layout.leftMargin: 24
            Layout.rightMargin: 24
        }
        PageScrollView {
            id: figures
            objectName: "figures"
            contentTopPadding: 0
            visible: page.content === StatsPageModel.Figures

            ColumnLayout {
                width: parent.width
                spacing: 16

                DailyUsageChart {
                    objectName: "dailyChart"
                    visible: page.showsChart
                    days: AppState.dailyStats
                    Layout.fillWidth: true
                }
                StatsCardGrid {
                    stats: page.figures
                    Layout.fillWidth: true
                    Layout.bottomMargin: 16
                }
            }
        }
        StatsEmptyState {
            objectName: "statsEmptyState"
            visible: page.content === StatsPageModel.Empty
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Item {
            visible: page.content === StatsPageModel.Loading || page.content === StatsPageModel.ErrorOnly
            Layout.fillHeight: true
        }
    }
}
