import QtQuick
import Murmurine

// A step's title and subtitle, both centred and wrapping; the step chooses
// the spacing and the width they wrap at.
Column {
    id: header

    property string title
    property string subtitle

    Text {
        objectName: "stepTitle"
        width: parent.width
        text: header.title
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font: Theme.font(30, Font.Bold)
        color: ThemeManager.isDark ? Theme.colorFromHex("F3F3F5") : Theme.colorFromHex("000000")
    }

    Text {
        objectName: "stepSubtitle"
        width: parent.width
        text: header.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        lineHeightMode: Text.FixedHeight
        lineHeight: fontMetrics.lineSpacing + 4
        font: Theme.font(16)
        color: ThemeManager.isDark ? Theme.colorFromHex("9B9BA1") : Theme.colorFromHex("6E6E73")

        FontMetrics {
            id: fontMetrics
            font: Theme.font(16)
        }
    }
}
