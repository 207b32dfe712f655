import QtQuick
import QtQuick.Layouts
import Murmurine

// The learned preferences, in the server's order, under "YOUR PREFERENCES"
// and their number; the empty state while there are none. A list taller than
// `maximumListHeight` scrolls on its own, so only the rows in sight are built.
ColumnLayout {
    id: root

    required property PersonaPageModel page
    property real maximumListHeight: 480
    readonly property bool isEmpty: AppState.userPreferences.count === 0

    spacing: 0
    Layout.fillWidth: true

    ContentEmptyState {
        objectName: "preferencesEmptyState"
        visible: root.isEmpty
        fillsHeight: false
        icon: "person.text.rectangle"
        tint: Theme.colorFromHex("A855F7")
        title: "No preferences yet"
        subtitle: "Tell Murmurine about yourself during\na conversation to build your persona."
    }
    RowLayout {
        visible: !root.isEmpty
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.bottomMargin: 8

        SectionCaption {
            text: "YOUR PREFERENCES"
            tracking: 0.5
            Layout.fillWidth: true
        }
        Text {
            objectName: "entryCount"
            text: AppState.userPreferences.count + " entries"
            font: Theme.font(10)
            color: Theme.tertiaryText
        }
    }
    EntryListView {
        objectName: "preferencesList"
        visible: !root.isEmpty
        interactive: contentHeight > height
        implicitHeight: Math.min(contentHeight, root.maximumListHeight)
        model: AppState.userPreferences
        Layout.fillHeight: false
        Layout.preferredHeight: implicitHeight

        delegate: PreferenceRow {
            width: ListView.view.width
            page: root.page // qmllint disable unqualified
        }
    }
}
