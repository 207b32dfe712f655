import QtQuick
import QtQuick.Layouts
import Murmurine

// The sheet that offers a found update: the program's icon, the versions, and
// "Cancel" or "Update". It has no close control of its own: the window hides
// it when the manager's showUpdateAlert turns false.
Rectangle {
    id: root

    required property UpdateManager manager
    // The program's icon.
    property url iconSource: "qrc:/murmurine/icons/murmurine.svg"

    component SheetButton: Rectangle {
        id: button

        property alias text: label.text
        property alias font: label.font
        property alias textColor: label.color
        property real horizontalPadding
        signal clicked()

        implicitWidth: label.implicitWidth + 2 * horizontalPadding
        implicitHeight: label.implicitHeight + 14
        radius: 7
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: button.clicked()

        Text {
            id: label
            anchors.centerIn: parent
        }
        TapHandler {
            onTapped: button.clicked()
        }
    }

    implicitWidth: 320
    implicitHeight: content.implicitHeight + 56
    color: Theme.windowBackground

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 28
        spacing: 20

        Image {
            objectName: "icon"
            source: root.iconSource
            fillMode: Image.PreserveAspectFit
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            Layout.alignment: Qt.AlignHCenter
        }
        ColumnLayout {
            spacing: 6
            Layout.fillWidth: true

            Text {
                objectName: "title"
                text: "Update Available"
                font: Theme.font(16, Font.DemiBold)
                color: Theme.primaryText
                Layout.alignment: Qt.AlignHCenter
            }
            Text {
                objectName: "message"
                text: "Murmurine " + root.manager.pendingVersion + " is available.\nYou are running version "
                      + root.manager.currentAppVersion + "."
                font: Theme.font(13)
                color: Theme.secondaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                lineHeightMode: Text.FixedHeight
                lineHeight: fontMetrics.height + 3
                Layout.fillWidth: true

                FontMetrics {
                    id: fontMetrics
                    font: Theme.font(13)
                }
            }
        }
        RowLayout {
            spacing: 10
            Layout.alignment: Qt.AlignHCenter

            SheetButton {
                objectName: "cancelButton"
                text: "Cancel"
                font: Theme.font(13, Font.Medium)
                textColor: Theme.secondaryText
                horizontalPadding: 16
                color: Theme.subtleFill
                border.width: 1
                border.color: Theme.outline
                onClicked: root.manager.dismissUpdate()
            }
            SheetButton {
                objectName: "updateButton"
                text: "Update"
                font: Theme.font(13, Font.DemiBold)
                textColor: "white"
                horizontalPadding: 20
                color: Theme.accent
                onClicked: root.manager.installUpdate()
            }
        }
    }
}
