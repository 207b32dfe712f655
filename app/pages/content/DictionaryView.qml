import QtQuick
import QtQuick.Layouts
import Murmurine

// The dictionary page: the words the speech model is told about and the
// replacement rules, one tab each. Switching tabs builds the other tab anew,
// so text typed into the one left behind is dropped.
Item {
    id: root

    readonly property alias page: pageModel

    DictionaryPageModel {
        id: pageModel
        appState: AppState
    }
    Component.onCompleted: pageModel.appear()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHeader {
            title: "Dictionary"
            bottomPadding: 4

            RefreshButton {
                objectName: "refreshButton"
                onClicked: pageModel.refresh()
            }
        }
        Rectangle {
            implicitWidth: tabs.implicitWidth + 10
            implicitHeight: tabs.implicitHeight + 10
            radius: height / 2
            color: Theme.subtleFill
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            Layout.bottomMargin: 16

            Row {
                id: tabs
                anchors.centerIn: parent
                spacing: 6

                DictionaryTabButton {
                    objectName: "tab_vocabulary"
                    icon: "text.book.closed"
                    title: "Vocabulary"
                    isSelected: pageModel.selectedTab === DictionaryPageModel.Vocabulary
                    onClicked: pageModel.selectedTab = DictionaryPageModel.Vocabulary
                }
                DictionaryTabButton {
                    objectName: "tab_replacements"
                    icon: "arrow.left.arrow.right"
                    title: "Replacements"
                    isSelected: pageModel.selectedTab === DictionaryPageModel.Replacements
                    onClicked: pageModel.selectedTab = DictionaryPageModel.Replacements
                }
            }
        }
        Loader {
            objectName: "tabContent"
            sourceComponent: pageModel.selectedTab === DictionaryPageModel.Vocabulary ? vocabulary : replacements
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
        }
    }
    Component {
        id: vocabulary

        VocabularyTabContent {
            page: pageModel // qmllint disable unqualified
        }
    }
    Component {
        id: replacements

        ReplacementsTabContent {
            page: pageModel // qmllint disable unqualified
        }
    }
}
