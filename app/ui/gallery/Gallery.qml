import QtQuick
import QtQuick.Layouts
import Murmurine

// Every shared control in the current scheme. The object names mark the
// controls whose pixels the screenshot tests sample.
Rectangle {
    id: gallery

    width: 980
    height: 700
    color: Theme.windowBackground

    component Heading: Text {
        font: Theme.font(14, Font.DemiBold)
        color: Theme.primaryText
    }

    // Two columns side by side. A plain Row: a column layout inside a row
    // layout misses the growth of a card whose texts wrap once it has its width.
    Row {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24

        ColumnLayout {
            width: 460
            spacing: 12

            Heading { text: "Buttons" }
            Row {
                spacing: 8
                AppButton { objectName: "defaultButton"; label: "Default" }
                AppButton { objectName: "primaryButton"; label: "Primary"; style: AppButtonStyle.Primary }
                AppButton { label: "Secondary"; style: AppButtonStyle.Secondary }
                AppButton { objectName: "destructiveButton"; label: "Delete"; style: AppButtonStyle.Destructive; icon: "trash" }
            }
            Row {
                spacing: 8
                AppButton { label: "Borderless"; style: AppButtonStyle.Borderless }
                AppButton { label: "Colored"; style: AppButtonStyle.Colored; color: Theme.purpleGradientEnd; labelColorOverride: "white" }
                AppButton { label: "Pill"; style: AppButtonStyle.Primary; shape: AppButtonShape.Pill; icon: "mic.fill" }
                AppButton { icon: "arrow.clockwise" }
                AppButton { label: "Disabled"; enabled: false }
            }

            Heading { text: "Menu buttons" }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppMenuButtonLabel { label: "Default"; minWidth: 110 }
                AppMenuButtonLabel { label: "Primary"; style: AppMenuButtonStyle.Primary; hovered: true }
                AppMenuButtonLabel { label: "Mic"; leadingIcon: "mic.fill"; trailingIcon: "checkmark"; style: AppMenuButtonStyle.Secondary }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppMenuButtonLabel { label: "Remove"; style: AppMenuButtonStyle.Destructive; fixedWidth: 120 }
                AppMenuButtonLabel { label: "Colored"; style: AppMenuButtonStyle.Colored; color: Theme.skyGradientEnd }
                AppMenuButtonLabel { leadingIcon: "gearshape.fill" }
            }

            Heading { text: "Dropdown rows" }
            AppCard {
                ColumnLayout {
                    width: parent.width
                    spacing: 0
                    AppDropdownRow { item: AppDropdownItem { label: "Plain entry" } }
                    AppDropdownRow { item: AppDropdownItem { label: "With icons"; leadingIcon: "doc.on.doc"; trailingIcon: "chevron.right" } }
                    AppDropdownRow { item: AppDropdownItem { label: "Delete all"; leadingIcon: "trash"; role: AppDropdownItem.Destructive } }
                    AppDropdownRow { item: AppDropdownItem { label: "Locked entry"; trailingIcon: "chevron.right"; isLocked: true } }
                }
            }

            Heading { text: "Text fields" }
            AppTextField { objectName: "textField"; placeholder: "Add a word"; Layout.fillWidth: true }
            AppTextField { text: "Focused by its owner"; focusBinding: true; Layout.fillWidth: true }
            AppTextField { text: "Disabled"; isDisabled: true; Layout.fillWidth: true }
        }

        ColumnLayout {
            width: parent.width - 460 - parent.spacing
            spacing: 12

            Heading { text: "Card and icon windows" }
            AppCard {
                objectName: "card"
                RowLayout {
                    spacing: 10
                    IconWindow { gradientStart: Theme.purpleGradientStart; gradientEnd: Theme.purpleGradientEnd; SymbolImage { name: "square.grid.2x2.fill"; color: "white" } }
                    IconWindow { gradientStart: Theme.redGradientStart; gradientEnd: Theme.redGradientEnd; SymbolImage { name: "mic.fill"; color: "white" } }
                    IconWindow { gradientStart: Theme.orangeGradientStart; gradientEnd: Theme.orangeGradientEnd; SymbolImage { name: "clock.fill"; color: "white" } }
                    IconWindow { gradientStart: Theme.greyGradientStart; gradientEnd: Theme.greyGradientEnd; SymbolImage { name: "gearshape.fill"; color: "white" } }
                    IconWindow { gradientStart: Theme.skyGradientStart; gradientEnd: Theme.skyGradientEnd; SymbolImage { name: "questionmark.circle.fill"; color: "white" } }
                    Text { text: "Card content sits 16 in from every side."; font: Theme.font(12); color: Theme.secondaryText }
                }
            }

            Heading { text: "Empty state" }
            AppCard {
                EmptyStateView {
                    objectName: "emptyState"
                    width: parent.width
                    icon: "clock"
                    title: "No transcriptions yet"
                    subtitle: "Transcribed text will appear here after you dictate."
                    actionTitle: "Refresh"
                    action: function() {}
                }
            }

            Heading { text: "Pulsing borders" }
            RowLayout {
                spacing: 16
                PulsingBorderModifier {
                    objectName: "pulsingBorder"
                    color: Theme.accent
                    Layout.preferredWidth: 200
                    Layout.preferredHeight: 56
                    Text { anchors.centerIn: parent; text: "Listening"; color: "white"; font: Theme.font(12, Font.DemiBold) }
                }
                PulsingBorderModifier {
                    color: Theme.magenta
                    Layout.preferredWidth: 200
                    Layout.preferredHeight: 56
                    SymbolImage { anchors.centerIn: parent; name: "sparkles"; size: 20; color: Theme.magenta }
                }
            }

            Heading { text: "Colours" }
            Row {
                spacing: 6
                Repeater {
                    model: [Theme.accent, Theme.magenta, Theme.teal, Theme.yellow, Theme.green, Theme.orange, Theme.red,
                        Theme.primaryText, Theme.secondaryText, Theme.tertiaryText, Theme.outline, Theme.subtleFill]
                    Rectangle { required property color modelData; width: 24; height: 24; radius: 6; color: modelData }
                }
            }
        }
    }
}
