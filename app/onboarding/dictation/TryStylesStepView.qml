import QtQuick
import Murmurine

// The first demonstration: pick a mock application (mail, note or chat),
// hold the dictation key, speak, and the text lands in its editor. The choice
// is the flow's; the mock application's text lives while it stays chosen.
OnboardingStep {
    id: demo

    // {name, icon, accent} of the chosen layout; empty while none is chosen.
    readonly property var chosen: StyleLayouts.named(demo.flow.selectedStyleLayout)

    width: parent ? parent.width : 0
    height: column.implicitHeight

    Connections {
        target: demo.flow
        function onSelectedStyleLayoutChanged() {
            preview.show(true);
        }
    }
    Component.onCompleted: preview.show(false)

    Column {
        id: column
        width: parent.width
        spacing: 28

        StepHeader {
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 64
            spacing: 12
            title: "Murmurine adapts to your context"
            subtitle: "Murmurine automatically detects which app you're in\nand adjusts its writing style to match"
        }

        DictationKeyHint {
            anchors.horizontalCenter: parent.horizontalCenter
        }

        Row {
            x: 32
            width: parent.width - 64
            spacing: 20

            Column {
                id: chooser
                width: 175
                spacing: 10

                Repeater {
                    model: StyleLayouts.all
                    delegate: LayoutSelectorButton {
                        required property var modelData
                        objectName: "layoutButton" + modelData.name
                        width: chooser.width // qmllint disable unqualified
                        layout: modelData
                        isSelected: demo.flow.selectedStyleLayout === modelData.name // qmllint disable unqualified
                        onClicked: demo.flow.selectedStyleLayout = modelData.name // qmllint disable unqualified
                    }
                }
            }

            Item {
                id: preview
                objectName: "stylePreview"
                width: parent.width - chooser.width - parent.spacing
                height: 280

                property ExpandedLayoutView current: null

                // A newly chosen layout comes as a new mock application, in
                // from the trailing edge; the one before fades out.
                function show(animated: bool) {
                    const old = preview.current;
                    preview.current = demo.chosen.name === undefined ? null : expanded.createObject(preview, {
                        layout: demo.chosen,
                        flow: demo.flow
                    });
                    if (!animated) return;
                    if (old) old.leave();
                    if (preview.current) preview.current.arrive();
                }

                EmptyStylePreview {
                    objectName: "emptyPreview"
                    anchors.fill: parent
                    opacity: preview.current ? 0 : 1
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }
                }

                Component {
                    id: expanded

                    ExpandedLayoutView {
                        width: preview.width // qmllint disable unqualified
                        height: preview.height // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
