import QtQuick
import QtQuick.Controls
import Murmurine

// The input device: "System Default" (stored as the empty identifier) and the
// machine's recording sources. A stored identifier that is not among them
// selects no entry and stays until the user picks one.
ComboBox {
    id: root

    readonly property var entries: [{ id: "", name: "System Default" }, ...sources.sources]

    model: entries
    textRole: "name"
    valueRole: "id"
    currentIndex: entries.findIndex(entry => entry.id === AppState.settings.inputDeviceId)
    implicitWidth: 220
    font: Theme.font(12)
    Accessible.name: "Device"
    onActivated: index => AppState.setInputDevice(entries[index].id)

    InputSources {
        id: sources
    }
}
