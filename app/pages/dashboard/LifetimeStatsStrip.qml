import QtQuick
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

        // Three equal cells, whatever their figures' widths.
        Row {
            id: items
            readonly property real cellWidth: (width - 2 * divider.width) / 3
            x: 4
            y: 12
            width: parent.width - 8

            LifetimeStatItem {
                objectName: "sessionsItem"
                icon: "text.bubble.fill"
                iconColor: Theme.accent
                value: root.visible ? PageFormat.formatNumber(root.stats.total_sessions) : ""
                label: "Sessions"
                width: items.cellWidth
            }
            LifetimeStatDivider {
                id: divider
                anchors.verticalCenter: parent.verticalCenter
            }
            LifetimeStatItem {
                objectName: "timeSavedItem"
                icon: "bolt.fill"
                iconColor: Theme.green
                value: root.visible ? PageFormat.formatTimeSaved(root.stats.time_saved_seconds) : ""
                label: "Time Saved"
                width: items.cellWidth
            }
            LifetimeStatDivider {
                anchors.verticalCenter: parent.verticalCenter
            }
            LifetimeStatItem {
                objectName: "moneySavedItem"
                icon: "dollarsign.circle.fill"
                iconColor: Theme.colorFromHex("10B981")
                value: root.visible ? PageFormat.formatMoney(root.stats.money_saved) : ""
                label: "Money Saved"
                width: items.cellWidth
            }
        }
    }
}
