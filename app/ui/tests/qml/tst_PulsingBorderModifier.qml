import QtQuick
import QtTest
import Murmurine

TestCase {
    id: testCase
    name: "PulsingBorderModifier"
    when: windowShown
    visible: true
    width: 300
    height: 100

    Component {
        id: borderComponent
        PulsingBorderModifier { width: 200; height: 56; color: "#0088FF"; duration: 0.3 }
    }

    // The outline breathes between opacity 0.2 / width 1 and 0.7 / 1.5, both ways.
    function test_outlineBreathes() {
        const border = createTemporaryObject(borderComponent, testCase)
        const outline = findChild(border, "outline")
        tryVerify(() => outline.border.width > 1.45, 3000)
        verify(outline.border.color.a > 0.65)
        tryVerify(() => outline.border.width < 1.05, 3000)
        verify(outline.border.color.a < 0.25)
        tryVerify(() => outline.border.width > 1.45, 3000)
    }
}
