import QtQuick
import Murmurine

// "Try yourself": the placeholder until the first dictation, then the latest
// dictated text in the result card. The two fade into each other only when
// the section turns from empty to filled.
Column {
    id: section

    property color accent
    property string caption
    property string placeholder
    property string tryText

    spacing: 8

    SectionLabel {
        symbol: "wand.and.stars"
        text: section.caption
        maxWidth: section.width
    }

    Item {
        width: parent.width
        height: section.tryText === "" ? placeholderCard.height : resultCard.height

        TryPlaceholderCard {
            id: placeholderCard
            objectName: "tryPlaceholder"
            width: parent.width
            height: implicitHeight
            text: section.placeholder
            opacity: section.tryText === "" ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        }
        TryResultCard {
            id: resultCard
            objectName: "tryResult"
            width: parent.width
            height: implicitHeight
            accent: section.accent
            text: section.tryText
            opacity: section.tryText === "" ? 0 : 1
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        }
    }
}
