import QtQuick
import QtQuick.Layouts
import Murmurine

// The five newest dictations of the local history, with a link to the
// history page; a friendly card when there are none.
ColumnLayout {
    id: root

    spacing: 12

    ListPrefixModel {
        id: recent
        source: AppState.transcriptionHistory
        limit: 5
    }

    RowLayout {
        Layout.fillWidth: true

        SectionCaption {
            text: "RECENT SESSIONS"
            tracking: 0.6
        }
        Item {
            Layout.fillWidth: true
        }
        ViewHistoryLink {
            objectName: "viewAllLink"
            visible: recent.count > 0
            onClicked: AppState.navigate(SidebarItem.History)
        }
    }
    RecentSessionsEmptyState {
        objectName: "recentEmptyState"
        visible: recent.count === 0
        Layout.fillWidth: true
    }
    ListView {
        id: rows
        objectName: "recentRows"
        visible: recent.count > 0
        model: recent
        spacing: 8
        interactive: false
        implicitHeight: contentHeight
        Layout.fillWidth: true
        Layout.preferredHeight: contentHeight

        delegate: RecentSessionRow {
            width: ListView.view.width
        }
        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutQuad }
            NumberAnimation { property: "y"; from: -20; duration: 200; easing.type: Easing.OutQuad }
        }
        remove: Transition {
            NumberAnimation { property: "opacity"; to: 0; duration: 200; easing.type: Easing.OutQuad }
        }
        displaced: Transition {
            NumberAnimation { property: "y"; duration: 200; easing.type: Easing.OutQuad }
        }
    }
}
