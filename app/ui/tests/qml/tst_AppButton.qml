import QtQuick
import QtTest
import Murmurine

TestCase {
    id: testCase
    name: "AppButton"
    when: windowShown
    visible: true
    width: 400
    height: 200

    Component {
        id: buttonComponent
        AppButton {}
    }
    Component {
        id: actionSpy
        SignalSpy { signalName: "clicked" }
    }

    function init() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }

    function makeButton(properties) {
        const button = createTemporaryObject(buttonComponent, testCase, properties)
        verify(button)
        return button
    }
    // The overlay has reached the button's target colour (its animation is over).
    function overlaySettled(button) {
        return Qt.colorEqual(findChild(button, "pressHoverOverlay").color, button.overlayColor)
    }

    function test_size_data() {
        return [
            { tag: "label only", label: "Save", icon: "", padding: 16, spacing: 6 },
            { tag: "icon only", label: "", icon: "xmark", padding: 8, spacing: 0 },
            { tag: "icon and label", label: "Copy", icon: "doc.on.doc", padding: 16, spacing: 6 },
        ]
    }
    function test_size(data) {
        const button = makeButton({ label: data.label, icon: data.icon })
        const content = findChild(button, "content")
        compare(button.height, 24)
        compare(content.spacing, data.spacing)
        compare(button.width, content.implicitWidth + 2 * data.padding)
    }

    function test_shape_data() {
        return [
            { tag: "rounded", shape: AppButtonShape.Rounded, radius: 6 },
            { tag: "pill", shape: AppButtonShape.Pill, radius: 12 },
        ]
    }
    function test_shape(data) {
        const button = makeButton({ label: "Go", shape: data.shape })
        compare(findChild(button, "plate").radius, data.radius)
    }

    function test_hoverLightensOnlyWithHoverEffect_data() {
        return [
            { tag: "hover effect on", hoverEffect: true, alpha: 0.12 },
            { tag: "hover effect off", hoverEffect: false, alpha: 0 },
        ]
    }
    function test_hoverLightensOnlyWithHoverEffect(data) {
        const button = makeButton({ label: "Hover", hoverEffect: data.hoverEffect })
        mouseMove(button, 5, 5)
        tryCompare(button, "hovered", true)
        compare(button.overlayColor.a.toFixed(2), data.alpha.toFixed(2))
        if (data.alpha > 0)
            verify(Qt.colorEqual(Qt.rgba(button.overlayColor.r, button.overlayColor.g, button.overlayColor.b, 1), "white"))
        tryVerify(() => overlaySettled(button), 2000)
        mouseMove(testCase, 390, 190)
        tryCompare(button, "hovered", false)
        compare(button.overlayColor.a, 0)
        tryVerify(() => overlaySettled(button), 2000)
    }

    function test_pressDarkensAndReleaseActs() {
        const button = makeButton({ label: "Primary", style: AppButtonStyle.Primary })
        const spy = createTemporaryObject(actionSpy, testCase, { target: button })
        mousePress(button)
        tryCompare(button, "pressed", true)
        verify(Qt.colorEqual(button.overlayColor, Qt.rgba(0, 0, 0, 0.15)))
        tryVerify(() => overlaySettled(button), 2000)
        // The plate stays blue under the overlay.
        verify(Qt.colorEqual(button.plateColor, "#0088FF"))
        mouseRelease(button)
        compare(spy.count, 1)
        compare(button.pressed, false)
        tryVerify(() => overlaySettled(button), 2000)
    }

    function test_draggingOffLiftsThePress() {
        const button = makeButton({ label: "Primary", style: AppButtonStyle.Primary })
        const spy = createTemporaryObject(actionSpy, testCase, { target: button })
        mousePress(button, 5, 5)
        tryCompare(button, "pressed", true)
        mouseMove(testCase, 390, 190)
        tryCompare(button, "pressed", false)
        compare(button.overlayColor.a, 0)
        mouseMove(button, 5, 5)
        tryCompare(button, "pressed", true)
        mouseMove(testCase, 390, 190)
        mouseRelease(testCase, 390, 190)
        compare(spy.count, 0)
    }

    function test_disabledKeepsColoursAndIgnoresClicks() {
        const button = makeButton({ label: "Off", style: AppButtonStyle.Destructive, enabled: false })
        const spy = createTemporaryObject(actionSpy, testCase, { target: button })
        verify(Qt.colorEqual(button.labelColor, "#FF383C"))
        compare(button.plateColor.a.toFixed(2), "0.23")
        mouseClick(button)
        compare(spy.count, 0)
        compare(button.pressed, false)
        verify(Qt.colorEqual(button.labelColor, "#FF383C"))
    }

    function test_overridesAndColoredStyle() {
        // Unset overrides leave the style's colours.
        const plain = makeButton({ label: "Plain", style: AppButtonStyle.Primary })
        verify(Qt.colorEqual(plain.labelColor, "white"))
        const overridden = makeButton({ label: "Override", style: AppButtonStyle.Primary,
                                        backgroundColorOverride: "#4F46E5" })
        verify(Qt.colorEqual(overridden.plateColor, "#4F46E5"))
        verify(Qt.colorEqual(overridden.labelColor, "white"))
        const colored = makeButton({ label: "Colored", style: AppButtonStyle.Colored, color: "#22C55E" })
        verify(Qt.colorEqual(colored.plateColor, "#22C55E"))
        verify(Qt.colorEqual(colored.labelColor, "#22C55E"))
    }

    function test_followsTheScheme() {
        const button = makeButton({ label: "Default" })
        verify(Qt.colorEqual(button.plateColor, "#ECECEC"))
        verify(Qt.colorEqual(button.labelColor, "#242424"))
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Dark
        verify(Qt.colorEqual(button.plateColor, "#31302F"))
        verify(Qt.colorEqual(button.labelColor, "#DFDFDF"))
    }
}
