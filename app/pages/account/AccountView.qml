import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Murmurine

// The account page: who is signed in, and signing out. The address is the
// session's; before the claims are known it names a generic user.
Item {
    id: root

    readonly property string displayedEmail: AppState.claimsBundle ? AppState.claimsBundle.email : "Murmurine User"

    PageScrollView {
        id: body
        anchors.fill: parent

        ColumnLayout {
            width: parent.width
            spacing: 20

            RowLayout {
                objectName: "sectionTitle"
                spacing: 8
                Layout.bottomMargin: 2

                SymbolImage {
                    name: "person.crop.circle"
                    size: 14
                    color: Theme.magenta
                }
                Text {
                    text: "Profile"
                    font: Theme.font(13, Font.DemiBold)
                    color: Theme.primaryText
                }
            }
            AppCard {
                ColumnLayout {
                    width: parent.width
                    spacing: 0

                    RowLayout {
                        spacing: 6
                        Layout.fillWidth: true
                        Layout.bottomMargin: 10

                        SymbolImage {
                            name: "envelope.fill"
                            size: 11
                            color: Theme.magenta
                        }
                        SectionCaption {
                            text: "EMAIL"
                            Layout.fillWidth: true
                        }
                    }
                    Text {
                        objectName: "emailText"
                        text: root.displayedEmail
                        textFormat: Text.PlainText
                        font: Theme.font(12)
                        color: Theme.primaryText
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        Layout.fillWidth: true
                        Layout.topMargin: 10
                        Layout.bottomMargin: 10
                    }
                }
            }
            AppCard {
                AbstractButton {
                    objectName: "signOutButton"
                    width: parent.width
                    topPadding: 4
                    bottomPadding: 4
                    Accessible.name: "Sign Out"
                    onClicked: AppState.logout()

                    contentItem: RowLayout {
                        spacing: 8

                        SymbolImage {
                            name: "rectangle.portrait.and.arrow.right"
                            size: 13
                            color: Theme.colorFromHex("EF4444")
                        }
                        Text {
                            text: "Sign Out"
                            font: Theme.font(13, Font.Medium)
                            color: Theme.colorFromHex("EF4444")
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }
    }
}
