import QtQuick
import Murmurine

// An answer's text in a mock window, verbatim and wrapping, with `inset`
// around it.
Text {
    id: block

    property real inset
    property real lineGap

    width: parent ? parent.width : implicitWidth
    padding: block.inset
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    lineHeightMode: Text.FixedHeight
    lineHeight: metrics.lineSpacing + block.lineGap
    color: ThemeManager.isDark ? Theme.colorFromHex("F3F3F5") : Theme.colorFromHex("000000")

    FontMetrics {
        id: metrics
        font: block.font
    }
}
