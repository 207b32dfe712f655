import QtQuick
import QtQuick.Layouts
import QtTest
import Murmurine

// The containers: card, icon window, and the hover helper views share.
TestCase {
    id: testCase
    name: "Containers"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: cardInRow
        ColumnLayout {
            property alias card: card
            property alias text: text
            width: 400
            AppCard {
                id: card
                Text { id: text; text: "Short" }
            }
        }
    }
    Component {
        id: tile
        IconWindow {
            size: 28
            cornerRadius: 8
            gradientStart: Theme.purpleGradientStart
            gradientEnd: Theme.purpleGradientEnd
            SymbolImage { name: "mic.fill"; color: "white" }
        }
    }
    Component {
        id: hoverable
        Rectangle {
            property alias hover: hover
            width: 50
            height: 50
            HoverState { id: hover; duration: 120 }
        }
    }

    function test_cardSpansTheWidthWithItsContentInset() {
        const column = createTemporaryObject(cardInRow, testCase)
        waitForRendering(column)
        compare(column.card.width, 400)
        compare(column.card.radius, 14)
        const origin = column.text.mapToItem(column.card, 0, 0)
        compare(origin.x, 16)
        compare(origin.y, 16)
        compare(column.card.height, column.text.height + 32)
        verify(Qt.colorEqual(column.card.color, ThemeManager.isDark ? "#282725" : "#F7F7F7"))
    }

    function test_iconWindowIsARoundedGradientSquare() {
        const window = createTemporaryObject(tile, testCase)
        compare(window.width, 28)
        compare(window.height, 28)
        compare(window.radius, 8)
        verify(Qt.colorEqual(window.gradient.stops[0].color, "#7C7AED"))
        verify(Qt.colorEqual(window.gradient.stops[1].color, "#5E5CE6"))
        const symbol = window.children[0].children[0]
        const centre = symbol.mapToItem(window, symbol.width / 2, symbol.height / 2)
        fuzzyCompare(centre.x, 14, 0.5)
        fuzzyCompare(centre.y, 14, 0.5)
    }

    function test_hoverStateFollowsThePointer() {
        const item = createTemporaryObject(hoverable, testCase)
        compare(item.hover.hovered, false)
        mouseMove(item, 10, 10)
        tryCompare(item.hover, "hovered", true)
        mouseMove(testCase, 300, 250)
        tryCompare(item.hover, "hovered", false)
        compare(item.hover.duration, 120)
        compare(item.hover.easing, Easing.OutQuad)
    }
}
