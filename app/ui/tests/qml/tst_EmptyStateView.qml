import QtQuick
import QtTest
import Murmurine

TestCase {
    id: testCase
    name: "EmptyStateView"
    when: windowShown
    visible: true
    width: 500
    height: 400

    property int actions: 0

    Component {
        id: viewComponent
        EmptyStateView {
            width: 500
            height: 400
            icon: "clock"
            title: "No transcriptions yet"
            subtitle: "Transcribed text will appear here after you dictate."
        }
    }

    // Sized by its content, as in a card.
    Component {
        id: contentSizedComponent
        EmptyStateView {
            icon: "clock"
            title: "No transcriptions yet"
            subtitle: "Transcribed text will appear here after you dictate."
            actionTitle: "Refresh"
            action: function() {}
        }
    }

    function init() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
        actions = 0
    }

    function test_buttonNeedsTitleAndAction_data() {
        const act = function() { testCase.actions += 1 }
        return [
            { tag: "title and action", properties: { actionTitle: "Refresh", action: act }, shown: true },
            { tag: "title only", properties: { actionTitle: "Refresh" }, shown: false },
            { tag: "action only", properties: { action: act }, shown: false },
            { tag: "neither", properties: {}, shown: false },
        ]
    }
    function test_buttonNeedsTitleAndAction(data) {
        const view = createTemporaryObject(viewComponent, testCase, data.properties)
        const button = findChild(view, "actionButton")
        compare(button.visible, data.shown)
        if (data.shown) {
            compare(button.label, "Refresh")
            compare(button.style, AppButtonStyle.Default)
            mouseClick(button)
            compare(actions, 1)
        }
    }

    function test_longSubtitleWrapsWithin280() {
        const view = createTemporaryObject(viewComponent, testCase, {
            subtitle: "Words you add here help recognition of names, jargon and spellings that matter to you, "
                    + "across every application you dictate into."
        })
        const subtitle = findChild(view, "subtitle")
        tryVerify(() => subtitle.lineCount > 2, 2000, "lines: " + subtitle.lineCount)
        verify(subtitle.width <= 280)
        verify(!subtitle.truncated)
        verify(subtitle.height >= subtitle.contentHeight)
    }

    // A view sized by its content holds all of it, and a subtitle longer than
    // the room wraps at 280 or at the side paddings, whichever is narrower.
    function test_sizesToItsWrappedContent_data() {
        return [
            { tag: "wide page", width: 500, subtitleWidth: 280 },
            { tag: "narrow page", width: 200, subtitleWidth: 152 },
        ]
    }
    function test_sizesToItsWrappedContent(data) {
        const view = createTemporaryObject(contentSizedComponent, testCase, { width: data.width })
        const subtitle = findChild(view, "subtitle")
        const button = findChild(view, "actionButton")
        tryCompare(subtitle, "width", data.subtitleWidth)
        verify(subtitle.lineCount > 1)
        compare(view.height, view.implicitHeight)
        const top = findChild(view, "icon").mapToItem(view, 0, 0).y
        const bottom = button.mapToItem(view, 0, button.height).y
        fuzzyCompare(top, 0, 0.5)
        fuzzyCompare(bottom, view.height, 0.5)
    }

    function test_titleFollowsTheScheme() {
        const view = createTemporaryObject(viewComponent, testCase)
        const title = findChild(view, "title")
        verify(Qt.colorEqual(title.color, "#6E6E73"))
        compare(title.font.pixelSize, 14)
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Dark
        verify(Qt.colorEqual(title.color, "#9B9BA1"))
        verify(Qt.colorEqual(findChild(view, "subtitle").color, "#8E8E93"))
    }
}
