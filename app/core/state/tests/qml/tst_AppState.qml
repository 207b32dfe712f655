import QtQuick
import QtTest
import Murmurine

// AppState as views see it: a list model's rows and roles, and a property
// whose change reaches a binding.
TestCase {
    id: testCase
    name: "AppState"
    when: windowShown

    readonly property bool statsLoading: AppState.statsIsLoading

    Repeater {
        id: rules
        model: AppState.dictionaryEntries
        delegate: Item {
            required property string match_text
            required property string replacement
        }
    }

    function test_signedInSession() {
        tryCompare(AppState, "isAuthenticated", true)
        compare(AppState.claimsBundle.email, "ada@example.com")
    }

    function test_listRowsAndRoles() {
        AppState.engineBridge.dictionaryFetch()
        tryCompare(rules, "count", 2)
        compare(AppState.dictionaryEntries.count, 2)
        compare(rules.itemAt(0).match_text, "btw")
        compare(rules.itemAt(1).replacement, "as soon as possible")
    }

    function test_propertyChangeReachesBinding() {
        AppState.fetchStats("week")
        compare(testCase.statsLoading, true)
        tryCompare(testCase, "statsLoading", false)
        compare(AppState.currentStats.period, "week")
    }
}
