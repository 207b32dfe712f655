import QtQuick
import QtQuick.Layouts
import Murmurine

// The home page: the top bar with back and forward, then a scrolling column
// of the lifetime figures, the two mode cards, the tip of the day and the
// recent sessions. Asks for the all-time figures each time it is shown.
Item {
    id: root

    Component.onCompleted: {
        if (AppState.isAuthenticated)
            AppState.fetchLifetimeStats()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        DashboardTopBar {
            Layout.fillWidth: true
        }
        PageScrollView {
            id: scroller

            ColumnLayout {
                width: parent.width
                spacing: 16

                LifetimeStatsStrip {
                    Layout.fillWidth: true
                }
                RowLayout {
                    spacing: 12
                    Layout.fillWidth: true

                    ModeCard {
                        objectName: "dictationCard"
                        icon: "mic.fill"
                        title: "Dictation"
                        description: "Voice to text at your cursor"
                        shortcutIcon: "keyboard"
                        shortcutLabel: AppState.fnKeyLabel
                        shortcutHint: "Hold or double-tap"
                        accentColor: Theme.accent
                        gradientEnd: Theme.colorFromHex("2563EB")
                    }
                    ModeCard {
                        objectName: "assistantCard"
                        icon: "sparkles"
                        title: "AI Assistant"
                        description: "Ask anything about your screen"
                        shortcutIcon: "keyboard"
                        shortcutLabel: "Ctrl+Space"
                        shortcutHint: "Toggle to start/stop"
                        accentColor: Theme.colorFromHex("8B5CF6")
                        gradientEnd: Theme.colorFromHex("6D28D9")
                    }
                }
                TipOfTheDayCard {
                    Layout.fillWidth: true
                }
                RecentSessionsSection {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 32
                }
            }
        }
    }
}
