import QtQuick
import QtQuick.Layouts
import QtTest
import Murmurine

// The page kit: the header keeps its controls at the trailing edge, the error
// banner follows an optional error text and asks for a retry, the placeholders
// lay out their cards.
TestCase {
    id: testCase
    name: "PageKit"
    when: windowShown
    visible: true
    width: 600
    height: 400

    property var error: undefined

    ColumnLayout {
        width: 600
        spacing: 0

        PageHeader {
            id: header
            title: "Stats"
            bottomPadding: 10

            RefreshButton {
                id: refresh
            }
        }
        PageErrorBanner {
            id: banner
            message: testCase.error
            Layout.leftMargin: 24
            Layout.rightMargin: 24
        }
        SkeletonBlock {
            id: pulse
            blockWidth: 40
        }
    }
    SignalSpy {
        id: retries
        target: banner
        signalName: "retryRequested"
    }
    SignalSpy {
        id: refreshes
        target: refresh
        signalName: "clicked"
    }

    function test_headerPlacesControlsAtTheTrailingEdge() {
        compare(header.height, 20 + 28 + 10)
        const right = refresh.mapToItem(header, refresh.width, 0).x
        compare(right, header.width - 24)
        mouseClick(refresh)
        compare(refreshes.count, 1)
    }

    function test_bannerFollowsTheErrorText_data() {
        return [
            { tag: "absent", error: undefined, shown: false },
            { tag: "null", error: null, shown: false },
            { tag: "empty text", error: "", shown: true },
            { tag: "server text", error: "Failed to load stats (500 Internal Server Error)", shown: true },
        ]
    }
    function test_bannerFollowsTheErrorText(data) {
        testCase.error = data.error
        compare(banner.visible, data.shown)
        compare(banner.implicitHeight > 0, data.shown)
        if (data.shown)
            compare(findChild(banner, "errorMessage").text, data.error)
    }

    function test_bannerCutsLongTextsAndRetries() {
        testCase.error = "word ".repeat(400)
        const message = findChild(banner, "errorMessage")
        tryVerify(() => message.truncated && message.lineCount === 2)
        retries.clear()
        mouseClick(findChild(banner, "retryButton"))
        compare(retries.count, 1)
    }

    function test_skeletonPulses() {
        compare(pulse.width, 40)
        verify(pulse.pulsing)
        tryVerify(() => pulse.opacity < 0.3, 1500)
    }

    // A hidden block, or one whose window is hidden, stops pulsing.
    function test_skeletonRestsWhenNotOnScreen() {
        pulse.visible = false
        verify(!pulse.pulsing)
        pulse.visible = true
        verify(pulse.pulsing)
        const window = testCase.Window.window
        window.hide()
        tryVerify(() => !pulse.pulsing)
        window.show()
        tryVerify(() => pulse.pulsing)
    }
}
