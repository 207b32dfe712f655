import QtQuick
import Murmurine

// A symbol of the design by its name ("mic.fill"), drawn from the icon font in
// a square of `size`, coloured by `color`.
Text {
    property string name
    property real size: 13

    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    font.family: Symbols.fontFamily
    font.pixelSize: size
    text: Symbols.glyph(name)
    Accessible.ignored: true
}
