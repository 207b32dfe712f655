import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Murmurine

// The right half of the sign-in page: the welcome, the latest sign-in error
// and the button that starts a sign-in with Google. The button can be pressed
// again while a sign-in is under way; each press starts a new one.
Rectangle {
    id: root

    color: Theme.windowBackground

    ColumnLayout {
        objectName: "formColumn"
        anchors.centerIn: parent
        width: Math.min(root.width, 420) - 2 * 48
        spacing: 28

        ColumnLayout {
            spacing: 6

            Text {
                text: qsTr("Welcome to Murmurine")
                font: Theme.font(22, Font.DemiBold)
                color: Theme.primaryText
            }

            Text {
                text: qsTr("Sign in with Google to continue.")
                font: Theme.font(13)
                color: Theme.secondaryText
            }
        }

        RowLayout {
            objectName: "errorRow"
            Layout.fillWidth: true
            visible: AppState.authError !== undefined
            spacing: 6

            SymbolImage {
                name: "exclamationmark.circle.fill"
                size: 13
                color: Theme.destructiveRed
            }

            Text {
                objectName: "errorText"
                Layout.fillWidth: true
                text: AppState.authError ?? ""
                textFormat: Text.PlainText
                font: Theme.font(13)
                color: Theme.destructiveRed
                wrapMode: Text.Wrap
            }
        }

        Basic.Button {
            id: signInButton
            objectName: "signInButton"
            Layout.fillWidth: true
            Layout.preferredHeight: 38
            // Space starts a sign-in as soon as the page shows.
            focus: true
            text: qsTr("Continue with Google")
            onClicked: AppState.signInWithGoogle()

            background: Rectangle {
                objectName: "signInButtonPlate"
                radius: 8
                color: Theme.subtleFill
                border.width: 1
                border.color: Theme.outline
            }

            contentItem: Item {
                // The plain button style only dims its label while pressed.
                opacity: signInButton.down ? 0.6 : 1

                RowLayout {
                    anchors.centerIn: parent
                    spacing: 8

                    GoogleMark {
                        Layout.preferredWidth: 16
                        Layout.preferredHeight: 16
                        color: Theme.primaryText
                    }

                    Text {
                        objectName: "signInButtonLabel"
                        text: signInButton.text
                        font: Theme.font(14, Font.Medium)
                        color: Theme.primaryText
                    }
                }
            }
        }
    }
}
