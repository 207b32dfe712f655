import QtQuick
import QtQuick.Layouts
import Murmurine

// The dashboard's fixed bar: back, forward and the title "Dashboard".
Item {
    implicitHeight: row.implicitHeight + 32

    RowLayout {
        id: row
        x: 24
        y: 20
        width: parent.width - 48
        spacing: 8

        NavButton {
            objectName: "backButton"
            icon: "chevron.left"
            title: "Back"
            enabled: AppState.historyIndex > 0
            onClicked: AppState.goBack()
        }
        NavButton {
            objectName: "forwardButton"
            icon: "chevron.right"
            title: "Forward"
            enabled: AppState.canGoForward
            onClicked: AppState.goForward()
        }
        Text {
            text: "Dashboard"
            font: Theme.font(15, Font.DemiBold)
            color: Theme.primaryText
            Layout.leftMargin: 8
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
