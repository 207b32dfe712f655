import QtQuick
import QtTest
import Murmurine

TestCase {
    id: testCase
    name: "AppTextField"
    when: windowShown
    visible: true
    width: 400
    height: 200

    property bool ownerFocus: false

    Component {
        id: fieldComponent
        AppTextField { width: 200 }
    }
    Component {
        id: sharedFocusFields
        Column {
            property alias first: first
            property alias second: second
            AppTextField { id: first; width: 200; focusBinding: testCase.ownerFocus }
            AppTextField { id: second; width: 200; focusBinding: testCase.ownerFocus }
        }
    }

    function init() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
        ownerFocus = false
    }

    function makeField(properties) {
        const field = createTemporaryObject(fieldComponent, testCase, properties)
        verify(field)
        return field
    }

    function test_clickFocusesAndTypingEdits() {
        const field = makeField({ placeholder: "Add a word" })
        compare(field.placeholderText, "Add a word")
        verify(Qt.colorEqual(field.background.color, "#FFFFFF"))
        verify(Qt.colorEqual(field.borderColor, "#C6C6C8"))
        compare(field.background.radius, 6)
        compare(field.leftPadding, 10)
        compare(field.topPadding, 8)

        mouseClick(field)
        tryCompare(field, "activeFocus", true)
        verify(Qt.colorEqual(field.borderColor, "#0088FF"))
        keyClick(Qt.Key_H)
        keyClick(Qt.Key_I)
        compare(field.text, "hi")
        // Return commits nothing: the text and the focus stay.
        keyClick(Qt.Key_Return)
        compare(field.text, "hi")
        compare(field.activeFocus, true)
    }

    function test_disabledFieldCannotBeEdited_data() {
        return [
            { tag: "own focus", focusBinding: undefined },
            { tag: "owner's focus true", focusBinding: true },
        ]
    }
    function test_disabledFieldCannotBeEdited(data) {
        const field = makeField({ text: "fixed", isDisabled: true, focusBinding: data.focusBinding })
        compare(field.opacity, 0.85)
        verify(Qt.colorEqual(field.borderColor, "#E5E5EA"))
        mouseClick(field)
        compare(field.activeFocus, false)
        keyClick(Qt.Key_X)
        compare(field.text, "fixed")
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Dark
        verify(Qt.colorEqual(field.borderColor, "#3A3A3C"))
    }

    // Two fields on one owner's focus state both show it, whatever has the
    // keyboard focus.
    function test_sharedFocusBinding() {
        const fields = createTemporaryObject(sharedFocusFields, testCase)
        verify(Qt.colorEqual(fields.first.borderColor, "#C6C6C8"))
        mouseClick(fields.first)
        tryCompare(fields.first, "activeFocus", true)
        verify(Qt.colorEqual(fields.first.borderColor, "#C6C6C8"))
        ownerFocus = true
        verify(Qt.colorEqual(fields.first.borderColor, "#0088FF"))
        verify(Qt.colorEqual(fields.second.borderColor, "#0088FF"))
    }

    // The owner's focus state moves the keyboard focus; the owner follows
    // clicks through activeFocus, as a page would.
    Component {
        id: ownedFocusField
        AppTextField {
            width: 200
            focusBinding: testCase.ownerFocus
            onActiveFocusChanged: testCase.ownerFocus = activeFocus
        }
    }
    function test_ownerFocusMovesTheKeyboardFocus() {
        const field = createTemporaryObject(ownedFocusField, testCase)
        compare(field.activeFocus, false)
        ownerFocus = true
        tryCompare(field, "activeFocus", true)
        keyClick(Qt.Key_A)
        compare(field.text, "a")
        ownerFocus = false
        tryCompare(field, "activeFocus", false)
        verify(Qt.colorEqual(field.borderColor, "#C6C6C8"))
        mouseClick(field)
        tryCompare(field, "activeFocus", true)
        compare(ownerFocus, true)
        verify(Qt.colorEqual(field.borderColor, "#0088FF"))
    }

    function test_followsTheScheme() {
        const field = makeField({})
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Dark
        verify(Qt.colorEqual(field.background.color, "#2C2C2E"))
        verify(Qt.colorEqual(field.borderColor, "#5A5A60"))
        verify(Qt.colorEqual(field.color, "#F3F3F5"))
    }
}
