import QtQuick
import QtQuick.Layouts
import Murmurine

// The small dialog of the update steps after an offer: the download with its
// progress and "Cancel", then "up to date", a failure, or the hand-over, each
// closed with "OK". The window shows it while the manager's step is not None.
Rectangle {
    id: root

    required property UpdateManager manager
    readonly property bool downloading: manager.step === UpdateManager.Downloading

    implicitWidth: 320
    implicitHeight: content.implicitHeight + 56
    color: Theme.windowBackground

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 28
        spacing: 14

        Text {
            objectName: "title"
            text: root.manager.stepTitle
            font: Theme.font(16, Font.DemiBold)
            color: Theme.primaryText
            Layout.alignment: Qt.AlignHCenter
        }
        Text {
            objectName: "message"
            text: root.manager.stepMessage
            font: Theme.font(13)
            color: Theme.secondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        Rectangle {
            objectName: "progressTrack"
            visible: root.downloading
            implicitHeight: 4
            radius: 2
            color: Theme.subtleFill
            Layout.fillWidth: true

            Rectangle {
                width: parent.width * root.manager.downloadProgress
                height: parent.height
                radius: parent.radius
                color: Theme.accent
            }
        }
        AppButton {
            objectName: "stepButton"
            label: root.downloading ? "Cancel" : "OK"
            style: root.downloading ? AppButtonStyle.Default : AppButtonStyle.Primary
            Layout.alignment: Qt.AlignHCenter
            onClicked: root.downloading ? root.manager.cancelDownload() : root.manager.acknowledgeStep()
        }
    }
}
