import QtQuick
import QtQuick.Layouts
import QtTest
import Murmurine

TestCase {
    id: testCase
    name: "AppMenuButtonLabel"
    when: windowShown
    visible: true
    width: 400
    height: 100

    // A row with room to spare, as a toolbar gives a menu button.
    Component {
        id: rowComponent
        RowLayout {
            property alias face: face
            width: 400
            AppMenuButtonLabel { id: face; label: "Model" }
        }
    }

    function init() {
        ThemeManager.appearanceMode = ThemeManager.AppearanceMode.Light
    }

    function makeFace(properties) {
        const row = createTemporaryObject(rowComponent, testCase)
        for (const key in properties)
            row.face[key] = properties[key]
        waitForRendering(row)
        return row.face
    }
    function chevronRight(face) {
        const chevron = findChild(face, "chevron")
        return chevron.mapToItem(face, chevron.width, 0).x
    }

    function test_widths_data() {
        return [
            { tag: "fixed width wins over minimum", properties: { fixedWidth: 120, minWidth: 80 }, exact: 120 },
            { tag: "minimum grows to the room", properties: { minWidth: 80 }, exact: 400 },
            { tag: "trailing icon grows to the room", properties: { trailingIcon: "checkmark" }, exact: 400 },
            { tag: "no width settings hugs the content", properties: { label: "" }, exact: -1 },
        ]
    }
    function test_widths(data) {
        const face = makeFace(data.properties)
        if (data.exact > 0)
            compare(face.width, data.exact)
        else
            compare(face.width, face.contentWidth)
        compare(face.height, 24)
    }

    // With a trailing icon the chevron goes to the trailing end; with a minimum
    // width alone, label and chevron stay together in the centre.
    function test_chevronPlacement() {
        const spread = makeFace({ trailingIcon: "checkmark" })
        compare(Math.round(chevronRight(spread)), spread.width - 8)
        const centred = makeFace({ minWidth: 80 })
        verify(!centred.spreads)
        verify(chevronRight(centred) < centred.width / 2 + 60)
    }

    function test_hoverLightensThePrimaryFace() {
        const face = makeFace({ style: AppMenuButtonStyle.Primary })
        verify(Qt.colorEqual(face.labelColor, "white"))
        verify(Qt.colorEqual(face.plateColor, "#0088FF"))
        const overlay = findChild(face, "hoverOverlay")
        compare(overlay.opacity, 0)
        face.hovered = true
        tryVerify(() => Math.abs(overlay.opacity - 0.12) < 0.001, 2000)
    }
}
