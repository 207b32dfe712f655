#pragma once

#include <QString>
#include <optional>

#include "platform/paste_keystroke.h"

namespace murmurine::platform {

// Whether the application identifier (WM_CLASS class) names a terminal
// emulator: they keep Control+V for the shell and show no selection to the
// accessibility interface.
bool isTerminalApplication(const QString& applicationId);

// The keys that paste in the application as installed: Shift+Insert (which
// pastes PRIMARY) for xterm and its kin, which bind no key to the CLIPBOARD,
// Control+Shift+V for the other terminals, Control+V for everything else.
PasteKeys pasteKeysOf(const std::optional<QString>& applicationId);

}  // namespace murmurine::platform
