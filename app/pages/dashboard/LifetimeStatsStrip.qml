import QtQuick
import QtQuick.Layouts
import Murmurine

// Sessions, time saved and money saved of all time; drawn only once the
// all-time figures have arrived and count at least one session.
Item {
    id: root

    readonly property var stats: AppState.lifetimeStats

    visible: stats !== undefined && stats.total_sessions >= 1
    implicitHeight: visible ? strip.implicitHeight : 0

    CardShadow {
        target: strip
        radius: ThemeManager.isDark ? 16 : 12
        color: Theme.shadow
    }
    Rectangle {
        id: strip
        objectName: "lifetimeStrip"
        width: parent.width
        implicitHeight: items.implicitHeight + 24
        radius: 14
        color: Theme.cardBackground
        border.width: 0.5
        border.color: Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, 0.5)

        RowLayout {
            id: items
            x: 4
            y: 12
            width: parent.width - 8
            spacing: 0

            LifetimeStatItem {
                objectName: "sessionsItem"
                icon: "text.bubble.fill"
                iconColor: Theme.accent
                value: root.visible ? PageFormat.formatNumber(root.stats.total_sessions) : ""
                label: "Sessions"
            }
            LifetimeStatDivider {}
            LifetimeStatItem {
                objectName: "timeSavedItem"
                icon: "bolt.fill"
                iconColor: Theme.green
                value: root.visible ? PageFormat.formatTimeSaved(root.stats.time_saved_seconds) : ""
                label: "Time Saved"
            }
            LifetimeStatDivider {}
            LifetimeStatItem {
                objectName: "moneySavedItem"
                icon: "dollarsign.circle.fill"
                iconColor: Theme.colorFromHex("10B981")
                value: root.visible ? PageFormat.formatMoney(root.stats.money_saved) : ""
                label: "Money Saved"
            }
        }
    }
}
