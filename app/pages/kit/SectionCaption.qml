import QtQuick
import Murmurine

// A caption over a section of a page ("OUTPUT", "RECENT SESSIONS"): the text
// in upper case, 10 bold in the tertiary grey, with the section's own letter
// tracking. Usage: SectionCaption { text: "OUTPUT"; tracking: 1.0 }
Text {
    property real tracking: 0.6

    font.family: Theme.font(10).family
    font.pixelSize: 10
    font.weight: Font.Bold
    font.letterSpacing: tracking
    font.capitalization: Font.AllUppercase
    color: Theme.tertiaryText
}
