import QtQuick
import QtTest
import Murmurine

// The root view's choice of screen for each combination of the three flags,
// and the main layout's page for each destination.
TestCase {
    id: testCase
    name: "ContentView"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    Component {
        id: contentComponent
        ContentView {
            anchors.fill: parent
        }
    }

    function init() {
        AppState.navigate(SidebarItem.Dashboard)
    }

    function screenOf(view) {
        const loaded = findChild(view, "screen").item
        if (findChild(view, "loadingScreen") === loaded) return "loading"
        if (findChild(view, "onboardingScreen") === loaded) return "onboarding"
        if (findChild(loaded, "signInButton")) return "signIn"
        if (findChild(loaded, "sidebarCard")) return "main"
        return "unknown"
    }

    function test_screenFollowsTheFlags_data() {
        return [
            { tag: "loading, signed out, new", loading: true, signedIn: false, onboarded: false, screen: "loading" },
            { tag: "loading, signed out, onboarded", loading: true, signedIn: false, onboarded: true, screen: "loading" },
            { tag: "loading, signed in, new", loading: true, signedIn: true, onboarded: false, screen: "loading" },
            { tag: "loading, signed in, onboarded", loading: true, signedIn: true, onboarded: true, screen: "loading" },
            { tag: "signed out, new", loading: false, signedIn: false, onboarded: false, screen: "signIn" },
            { tag: "signed out, onboarded", loading: false, signedIn: false, onboarded: true, screen: "signIn" },
            { tag: "signed in, new", loading: false, signedIn: true, onboarded: false, screen: "onboarding" },
            { tag: "signed in, onboarded", loading: false, signedIn: true, onboarded: true, screen: "main" },
        ]
    }
    function test_screenFollowsTheFlags(data) {
        const view = createTemporaryObject(contentComponent, testCase, {
            authIsLoading: data.loading, isAuthenticated: data.signedIn, onboardingCompleted: data.onboarded })
        compare(screenOf(view), data.screen)
    }

    function test_flagsComeFromAppState() {
        AppState.onboardingCompleted = true
        const view = createTemporaryObject(contentComponent, testCase)
        tryVerify(() => !AppState.authIsLoading, 5000)
        verify(AppState.isAuthenticated)
        compare(screenOf(view), "main")
        AppState.onboardingCompleted = false
        compare(screenOf(view), "onboarding")
    }

    function test_aNewUserStartsAtTheWelcome() {
        AppState.onboardingCompleted = false
        const view = createTemporaryObject(contentComponent, testCase, { authIsLoading: false, isAuthenticated: true })
        compare(screenOf(view), "onboarding")
        verify(findChild(view, "WelcomeStepView"))
        compare(findChild(view, "continueLabel").text, "Get Started")
        AppState.onboardingCompleted = true
        compare(screenOf(view), "main")
    }

    function test_eachDestinationHasAPage_data() {
        return [
            { tag: "dashboard", item: SidebarItem.Dashboard, type: "DashboardView" },
            { tag: "dictation", item: SidebarItem.Dictation, type: "DictationView" },
            { tag: "history", item: SidebarItem.History, type: "HistoryView" },
            { tag: "stats", item: SidebarItem.Stats, type: "StatsView" },
            { tag: "dictionary", item: SidebarItem.Dictionary, type: "DictionaryView" },
            { tag: "actions", item: SidebarItem.Actions, type: "ActionsView" },
            { tag: "preferences", item: SidebarItem.Preferences, type: "PreferencesView" },
            { tag: "settings", item: SidebarItem.Settings, type: "SettingsView" },
            { tag: "help", item: SidebarItem.Help, type: "HelpView" },
            { tag: "account", item: SidebarItem.Account, type: "AccountView" },
        ]
    }
    function test_eachDestinationHasAPage(data) {
        const view = createTemporaryObject(contentComponent, testCase, {
            authIsLoading: false, isAuthenticated: true, onboardingCompleted: true })
        AppState.navigate(data.item)
        compare(Destinations.pageTypeName(data.item), data.type)
        const page = findChild(view, "detailPage")
        verify(page.item !== null)
        if (Destinations.page(data.item) === null) {
            // A page still to come shows its destination's title.
            compare(findChild(page.item, "placeholderTitle").text, Destinations.title(data.item))
        } else {
            verify(findChild(page.item, "placeholderTitle") === null)
        }
    }

    function test_aPageSelectedAgainStartsAfresh() {
        const view = createTemporaryObject(contentComponent, testCase, {
            authIsLoading: false, isAuthenticated: true, onboardingCompleted: true })
        const page = findChild(view, "detailPage")
        const first = page.item
        AppState.navigate(SidebarItem.History)
        verify(page.item !== first)
        AppState.navigate(SidebarItem.Dashboard)
        verify(page.item !== null)
        verify(page.item !== first)
    }
}
