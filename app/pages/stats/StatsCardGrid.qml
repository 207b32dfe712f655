import QtQuick
import QtQuick.Layouts
import Murmurine

// The five figures of the selected period: sessions and words, dictation time
// and time saved, then money saved across the grid.
ColumnLayout {
    id: root

    // A StatsData, or undefined while there is none.
    property var stats
    readonly property bool present: stats !== undefined

    spacing: 10
    Layout.topMargin: 2

    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        StatCard {
            objectName: "totalSessionsCard"
            icon: "text.bubble.fill"
            iconColor: Theme.accent
            value: root.present ? PageFormat.formatNumber(root.stats.total_sessions) : ""
            label: "Total Sessions"
            subtitle: root.present ? PageFormat.sessionsSubtitle(root.stats.dictation_sessions,
                                                                 root.stats.assistant_requests) : ""
        }
        StatCard {
            objectName: "wordsCard"
            icon: "character.cursor.ibeam"
            iconColor: Theme.colorFromHex("8B5CF6")
            value: root.present ? PageFormat.formatNumber(root.stats.words_dictated) : ""
            label: "Words Dictated"
        }
    }
    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        StatCard {
            objectName: "dictationTimeCard"
            icon: "clock.fill"
            iconColor: Theme.colorFromHex("F59E0B")
            value: root.present ? PageFormat.statsDurationText(root.stats.dictation_seconds) : ""
            label: "Dictation Time"
        }
        StatCard {
            objectName: "timeSavedCard"
            icon: "bolt.fill"
            iconColor: Theme.green
            value: root.present ? PageFormat.statsDurationText(root.stats.time_saved_seconds) : ""
            label: "Time Saved"
            subtitle: "vs typing at 40 WPM"
        }
    }
    StatCard {
        objectName: "moneySavedCard"
        icon: "dollarsign.circle.fill"
        iconColor: Theme.colorFromHex("10B981")
        value: root.present ? PageFormat.formatMoney(root.stats.money_saved) : ""
        label: "Money Saved"
        subtitle: "at $50/hr transcription rate"
    }
}
