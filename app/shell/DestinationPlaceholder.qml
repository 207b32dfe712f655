import QtQuick
import Murmurine

// The page of a destination whose view is still to come: its title alone.
Item {
    property string title

    Text {
        objectName: "placeholderTitle"
        anchors.centerIn: parent
        text: parent.title
        font: Theme.font(22, Font.DemiBold)
        color: Theme.secondaryText
    }
}
