import QtQuick
import Murmurine

// A dim white label over which a bright band sweeps from left to right every
// 2 s, lighting only the glyphs.
ShimmerGlyphs {
    id: root

    font: Theme.font(12, Font.Medium)
    bandWidth: 0.6 * width

    NumberAnimation on offsetX {
        running: root.visible && root.width > 0
        from: -0.6 * root.width
        to: 1.6 * root.width
        duration: 2000
        easing.type: Easing.InOutQuad
        loops: Animation.Infinite
    }
}
