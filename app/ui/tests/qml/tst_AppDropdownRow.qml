import QtQuick
import QtTest
import Murmurine

TestCase {
    id: testCase
    name: "AppDropdownRow"
    when: windowShown
    visible: true
    width: 300
    height: 200

    Component {
        id: rowComponent
        AppDropdownRow {
            width: 260
            item: AppDropdownItem {}
        }
    }
    Component {
        id: swatch
        Rectangle { objectName: "swatch"; color: "red" }
    }
    Component {
        id: tapSpy
        SignalSpy { signalName: "clicked" }
    }

    function init() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }

    function makeRow(itemProperties) {
        const row = createTemporaryObject(rowComponent, testCase)
        verify(row)
        for (const key in itemProperties)
            row.item[key] = itemProperties[key]
        return row
    }
    function highlightSettled(row, opacity) {
        return Math.abs(findChild(row, "hoverHighlight").opacity - opacity) < 0.001
    }

    function test_lockedEntry() {
        const row = makeRow({ label: "Pro feature", trailingIcon: "chevron.right", isLocked: true })
        const spy = createTemporaryObject(tapSpy, testCase, { target: row })
        verify(Qt.colorEqual(row.textColor, "#8E8E93"))
        compare(row.item.trailingSymbol, "lock.fill")
        compare(row.opacity, 0.55)
        mouseMove(row)
        tryCompare(row, "hovered", true)
        verify(highlightSettled(row, 0))
        mouseClick(row)
        compare(spy.count, 0)
    }

    function test_destructiveEntryHighlightsOnHover() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Dark
        const row = makeRow({ label: "Delete", role: AppDropdownItem.Destructive })
        const spy = createTemporaryObject(tapSpy, testCase, { target: row })
        verify(Qt.colorEqual(row.textColor, "#FF4245"))
        mouseMove(row)
        tryVerify(() => highlightSettled(row, 0.08), 2000)
        mouseClick(row)
        compare(spy.count, 1)
    }

    // Rows with and without a leading view come out about the same height.
    function test_leadingViews_data() {
        return [
            { tag: "custom view wins over the icon", content: true, icon: "mic.fill", padding: 5 },
            { tag: "icon", content: false, icon: "mic.fill", padding: 5 },
            { tag: "none", content: false, icon: "", padding: 7 },
        ]
    }
    function test_leadingViews(data) {
        const row = makeRow({ label: "Entry", leadingIcon: data.icon, leadingContent: data.content ? swatch : null })
        const custom = findChild(row, "swatch")
        compare(custom !== null, data.content)
        if (data.content) {
            tryCompare(custom, "width", 20)
            tryCompare(custom, "height", 20)
        }
        const layout = findChild(row, "content")
        waitForRendering(row)
        compare(row.implicitHeight, layout.implicitHeight + 2 * data.padding)
        verify(row.implicitHeight >= 26 && row.implicitHeight <= 32)
    }
}
