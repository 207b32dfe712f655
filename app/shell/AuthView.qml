import QtQuick
import QtQuick.Layouts
import Murmurine

// The sign-in page, shown while no one is signed in: the brand on the left,
// the Google sign-in on the right. It keeps no state of its own.
Rectangle {
    implicitWidth: 760
    implicitHeight: 520
    color: Theme.windowBackground

    RowLayout {
        anchors.fill: parent
        spacing: 0

        BrandPanel {
            Layout.preferredWidth: 340
            Layout.fillHeight: true
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Theme.outline
        }

        FormPanel {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
