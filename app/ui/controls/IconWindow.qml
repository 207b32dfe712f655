import QtQuick

// A square tile of `size`, rounded by `cornerRadius`, filled top to bottom from
// `gradientStart` to `gradientEnd`, with its content centred.
Rectangle {
    id: root

    property real size: 28
    property real cornerRadius: 8
    property color gradientStart
    property color gradientEnd
    default property alias content: holder.data

    width: size
    height: size
    radius: cornerRadius
    gradient: Gradient {
        GradientStop { position: 0; color: root.gradientStart }
        GradientStop { position: 1; color: root.gradientEnd }
    }

    Item {
        id: holder
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
}
