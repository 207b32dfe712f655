import QtQuick
import QtQuick.Layouts
import Murmurine

// The thin rule between a page's form or card and its list: 1 high, the full
// width between the page's margins. Callers add the margins.
Rectangle {
    implicitHeight: 1
    Layout.fillWidth: true
    color: Theme.faintFill
    opacity: 0.5
}
