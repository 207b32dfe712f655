import QtQuick
import QtQuick.Layouts
import Murmurine

// The help page: the keys that start dictation and the assistant here, what
// the main features do and how to fix the usual setup problems. Fixed texts;
// the dictation key is the one that plays the Fn key's role.
Item {
    id: root

    readonly property string dictationKey: AppState.fnKeyLabel
    readonly property var topics: [
        {
            title: "Dictation",
            icon: "mic.fill",
            accent: "green",
            description: "Hold " + root.dictationKey + " and speak, then let go — your speech is sent to the server and the result is pasted at your cursor. To keep listening hands-free, double-tap " + root.dictationKey + " and press it once more to stop. In the Murmurine window, Ctrl+Shift+D starts and stops it."
        },
        {
            title: "Assistant",
            icon: "sparkles",
            accent: "magenta",
            description: "Press Ctrl+Space, speak your request, and an AI response appears in a floating overlay. No cursor required."
        },
        {
            title: "Dictionary",
            icon: "character.book.closed.fill",
            accent: "accent",
            description: "Add custom correction rules to teach Murmurine the spellings, names, and terminology that matter to you."
        },
        {
            title: "Actions",
            icon: "bolt.fill",
            accent: "yellow",
            description: "Define voice trigger phrases that execute commands during dictation, such as formatting shortcuts or app actions."
        }
    ]
    readonly property var troubleshooting: [
        {
            title: "Microphone Access",
            icon: "mic.slash.fill",
            accent: "orange",
            description: "Murmurine records from the input device chosen in Settings, or from the default one. Check that a microphone is connected and chosen there or in your sound settings."
        },
        {
            title: "Pasting and Keys (XTEST)",
            icon: "hand.raised.fill",
            accent: "orange",
            description: "Text injection needs an X11 session with the XTEST extension. Log in to an X11 session so Murmurine can paste into other apps."
        },
        {
            title: "Screen Capture on X11",
            icon: "rectangle.dashed.and.paperclip",
            accent: "orange",
            description: "Screenshot context for the assistant needs to read the window in front. Log in to an X11 session so Murmurine can capture it."
        },
        {
            title: "Connection Issues",
            icon: "wifi.exclamationmark",
            accent: "red",
            description: "Murmurine is server-powered — all processing happens in the cloud. If dictation fails, check your internet connection and verify your account is active."
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageHeader {
            title: "Help & Documentation"
        }
        PageScrollView {
            id: body

            ColumnLayout {
                width: parent.width
                spacing: 20

                ColumnLayout {
                    spacing: 8
                    Layout.fillWidth: true

                    SectionCaption {
                        text: "QUICK REFERENCE"
                    }
                    ColumnLayout {
                        spacing: 10
                        Layout.fillWidth: true

                        HelpShortcutRow {
                            objectName: "dictationShortcut"
                            keys: [root.dictationKey]
                            label: "Hold or double-tap to dictate"
                            description: "Transcribed text is injected at your cursor in the active app."
                        }
                        HelpShortcutRow {
                            objectName: "assistantShortcut"
                            keys: ["Ctrl", "Space"]
                            label: "Open assistant"
                            description: "Speak a question or command. Response appears in the assistant overlay."
                        }
                    }
                }
                ColumnLayout {
                    spacing: 8
                    Layout.fillWidth: true

                    SectionCaption {
                        text: "TOPICS"
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true

                        Repeater {
                            model: root.topics

                            HelpCard {}
                        }
                    }
                }
                ColumnLayout {
                    spacing: 8
                    Layout.fillWidth: true

                    SectionCaption {
                        text: "TROUBLESHOOTING"
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true

                        Repeater {
                            model: root.troubleshooting

                            HelpCard {}
                        }
                    }
                }
                Item {
                    implicitHeight: 4
                }
            }
        }
    }
}
