import QtQuick
import QtQuick.Layouts
import Murmurine

// The settings page: one scrolling column of titled groups. It keeps no
// settings of its own; each control reads AppState and changes it through
// its operations.
Item {
    id: root

    // The main window's update manager; none until the window has one.
    property UpdateManager updateManager: Window.window?.updateManager ?? null

    PageScrollView {
        id: body
        anchors.fill: parent

        ColumnLayout {
            width: parent.width
            spacing: 20

            SettingsGroupTitle {
                objectName: "generalTitle"
                symbol: "gearshape"
                groupColor: Theme.sectionGrey
                title: "General"
            }
            AppCard {
                GeneralSettingsGroup {
                    width: parent.width
                    updateManager: root.updateManager
                }
            }
            SettingsGroupTitle {
                symbol: "speaker.wave.2"
                groupColor: Theme.sectionRed
                title: "Audio"
            }
            AppCard {
                AudioSettingsGroup {
                    width: parent.width
                }
            }
            SettingsGroupTitle {
                symbol: "keyboard"
                groupColor: Theme.sectionOrange
                title: "Shortcuts"
            }
            AppCard {
                ShortcutsSettingsGroup {
                    objectName: "shortcutsGroup"
                    width: parent.width
                }
            }
            SettingsGroupTitle {
                symbol: "lock.shield"
                groupColor: Theme.sectionIndigo
                title: "Privacy"
            }
            AppCard {
                PrivacySettingsGroup {
                    objectName: "privacyGroup"
                    width: parent.width
                }
            }
            Item {
                implicitHeight: 4
            }
        }
    }
}
