import QtQuick
import QtQuick.Layouts
import Murmurine

// One labelled row of the settings page with its control at the trailing end.
// Usage: SettingRow { title: "Startup"; Switch {} }
RowLayout {
    id: root

    property string title
    default property alias control: holder.data

    Layout.fillWidth: true
    Layout.topMargin: 10
    Layout.bottomMargin: 10

    Text {
        text: root.title
        font: Theme.font(12)
        color: Theme.primaryText
    }
    Item {
        Layout.fillWidth: true
        Layout.minimumWidth: 16
    }
    Item {
        id: holder
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
