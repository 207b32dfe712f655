import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Murmurine

// The local dictation history, newest first: 50 rows, 50 more each time the
// last one comes on screen, and "Clear History" in the header.
Item {
    id: root

    // How many entries the page starts with; the main window passes 50.
    property int visibleCount: 50
    readonly property bool isEmpty: AppState.transcriptionHistory.count === 0

    readonly property HistoryPageModel rows: HistoryPageModel {
        source: AppState.transcriptionHistory // qmllint disable
        limit: root.visibleCount // qmllint disable
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHeader {
            title: "History"

            ClearHistoryButton {
                objectName: "clearHistoryButton"
                visible: !root.isEmpty
                onClicked: AppState.clearHistory()
            }
        }
        PageEmptyState {
            visible: root.isEmpty
            icon: "clock"
            title: "No transcriptions yet"
            subtitle: "Transcribed text will appear here after you dictate."
        }
        ListView {
            id: list
            objectName: "historyList"
            visible: !root.isEmpty
            model: root.rows
            spacing: 10
            topMargin: 24
            bottomMargin: 24
            cacheBuffer: 0
            reuseItems: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }
            Layout.fillWidth: true
            Layout.fillHeight: true

            delegate: HistoryRow {
                x: 24
                width: ListView.view.width - 48
                onShown: id => root.rows.loadMoreIfNeeded(id) // qmllint disable unqualified
            }
            add: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutQuad }
                NumberAnimation { property: "y"; from: -40; duration: 200; easing.type: Easing.OutQuad }
            }
            remove: Transition {
                NumberAnimation { property: "opacity"; to: 0; duration: 200; easing.type: Easing.OutQuad }
            }
            displaced: Transition {
                NumberAnimation { property: "y"; duration: 200; easing.type: Easing.OutQuad }
            }
        }
    }
}
