import QtQuick
import QtTest
import Murmurine

// The sidebar's highlight follows AppState's destination; a tap anywhere on
// a row, or on the account button, navigates there.
TestCase {
    id: testCase
    name: "SidebarView"
    when: windowShown
    visible: true
    width: 230
    height: 700

    readonly property var rowTypes: ["DashboardView", "PreferencesView", "DictionaryView", "ActionsView",
                                     "HistoryView", "StatsView", "SettingsView"]

    SidebarView {
        id: sidebar
        anchors.fill: parent
    }

    function init() {
        AppState.navigate(SidebarItem.Dashboard)
    }
    function cleanup() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }

    function row(type) {
        return findChild(sidebar, "sidebarRow_" + type)
    }
    function isHighlighted(entry) {
        return entry.color.a > 0
    }

    function test_highlightFollowsTheDestination_data() {
        return [
            { tag: "dashboard", item: SidebarItem.Dashboard, highlighted: "DashboardView" },
            { tag: "stats", item: SidebarItem.Stats, highlighted: "StatsView" },
            { tag: "settings", item: SidebarItem.Settings, highlighted: "SettingsView" },
            { tag: "dictation", item: SidebarItem.Dictation, highlighted: "" },
            { tag: "help", item: SidebarItem.Help, highlighted: "" },
            { tag: "account", item: SidebarItem.Account, highlighted: "account" },
        ]
    }
    function test_highlightFollowsTheDestination(data) {
        AppState.navigate(data.item)
        for (const type of rowTypes) {
            compare(isHighlighted(row(type)), type === data.highlighted, type)
            compare(findChild(row(type), "title").font.weight,
                    type === data.highlighted ? Font.DemiBold : Font.Normal, type)
        }
        const account = findChild(sidebar, "accountButton")
        compare(isHighlighted(account), data.highlighted === "account")
        compare(findChild(account, "accountLabel").font.weight,
                data.highlighted === "account" ? Font.DemiBold : Font.Medium)
    }

    function test_rowsStandInTheDesignedOrder() {
        let previous = -1
        for (const type of rowTypes) {
            const y = row(type).mapToItem(sidebar, 0, 0).y
            verify(y > previous, type)
            previous = y
        }
        verify(findChild(sidebar, "accountButton").mapToItem(sidebar, 0, 0).y > previous)
        compare(findChild(row("PreferencesView"), "title").text, "Persona")
    }

    function test_aTapAnywhereOnARowNavigates() {
        const history = AppState.navigationHistoryLength
        const stats = row("StatsView")
        // The empty space right of the title.
        mouseClick(stats, stats.width - 8, stats.height / 2)
        compare(AppState.selectedNavItem, SidebarItem.Stats)
        compare(AppState.navigationHistoryLength, history + 1)
        // Tapping the row already shown changes nothing.
        mouseClick(stats)
        compare(AppState.navigationHistoryLength, history + 1)
        mouseClick(findChild(sidebar, "accountButton"))
        compare(AppState.selectedNavItem, SidebarItem.Account)
    }

    function test_colorsFollowTheScheme_data() {
        return [
            { tag: "light", mode: ThemeManager.AppearanceMode.Light, title: "#000000", highlight: "#0088FF", alpha: 0.18 },
            { tag: "dark", mode: ThemeManager.AppearanceMode.Dark, title: "#F4F4F4", highlight: "#0091FF", alpha: 0.25 },
        ]
    }
    function test_colorsFollowTheScheme(data) {
        ThemeManager.appearanceMode = data.mode
        const dashboard = row("DashboardView")
        verify(Qt.colorEqual(findChild(dashboard, "title").color, data.title))
        const plate = dashboard.color
        verify(Qt.colorEqual(Qt.rgba(plate.r, plate.g, plate.b, 1), data.highlight))
        fuzzyCompare(plate.a, data.alpha, 0.01)
    }
}
