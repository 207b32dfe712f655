import QtQuick
import QtQuick.Layouts
import Murmurine

// What the window shows while someone is signed in, until the sidebar and
// its pages take its place: who is signed in, and the way out.
Item {
    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16

        Text {
            objectName: "signedInAs"
            Layout.alignment: Qt.AlignHCenter
            text: AppState.claimsBundle ? AppState.claimsBundle.email : ""
            font: Theme.font(15)
            color: Theme.primaryText
        }

        AppButton {
            Layout.alignment: Qt.AlignHCenter
            label: qsTr("Sign Out")
            onClicked: AppState.logout()
        }
    }
}
