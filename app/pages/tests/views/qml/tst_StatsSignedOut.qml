import QtQuick
import QtTest
import Murmurine

// The statistics page of a signed-out user (this file's state is its own):
// nothing is asked, and the empty state shows.
TestCase {
    id: testCase
    name: "StatsSignedOut"
    when: windowShown
    visible: true  // the page draws inside the test case
    width: 720
    height: 720

    Component {
        id: pageComponent
        StatsView {
            width: testCase.width
            height: testCase.height
        }
    }

    function test_emptyState() {
        AppState.logout()
        tryCompare(AppState, "isAuthenticated", false)
        const page = createTemporaryObject(pageComponent, testCase)
        compare(AppState.statsIsLoading, false)
        compare(page.page.content, StatsPageModel.Empty)
        verify(findChild(page, "statsEmptyState").visible)
        compare(findChild(page, "skeletonGrid").visible, false)
        compare(findChild(page, "figures").visible, false)
    }
}
