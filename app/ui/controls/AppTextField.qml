import QtQuick
import QtQuick.Controls.Basic as Basic
import Murmurine

// The kit's single-line text input on a rounded plate whose border shows the
// disabled and focused states. Return does nothing. The font is the
// surroundings'; the text takes the primary text colour.
Basic.TextField {
    id: root

    property string placeholder
    property bool isDisabled
    // A focus state owned by the caller (a bool), undefined for none. It
    // replaces the field's own keyboard focus for the border, and turning it
    // on or off gives or takes the keyboard focus (never to a disabled field).
    // The caller learns of clicks into the field through activeFocus.
    property var focusBinding: undefined
    readonly property bool isFocused: focusBinding === undefined ? activeFocus : focusBinding
    readonly property color borderColor: colors.borderColor

    placeholderText: placeholder
    enabled: !isDisabled
    opacity: isDisabled ? 0.85 : 1
    leftPadding: 10
    rightPadding: 10
    topPadding: 8
    bottomPadding: 8
    color: Theme.primaryText
    placeholderTextColor: Theme.tertiaryText
    selectionColor: Theme.accent
    selectedTextColor: "white"

    background: Rectangle {
        radius: 6
        color: Theme.inputBackground
        border.width: 1
        border.color: colors.borderColor
    }

    onFocusBindingChanged: takeFocusFromOwner()
    Component.onCompleted: takeFocusFromOwner()
    function takeFocusFromOwner() {
        if (focusBinding === true)
            forceActiveFocus()
        else if (focusBinding === false && activeFocus)
            focus = false
    }

    AppTextFieldColors {
        id: colors
        isDisabled: root.isDisabled
        isFocused: root.isFocused
    }
}
