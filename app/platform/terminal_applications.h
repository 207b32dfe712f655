#pragma once

#include <QString>

namespace murmurine::platform {

// Whether the application identifier (WM_CLASS class) names a terminal
// emulator: they paste with Control+Shift+V and show no selection to the
// accessibility interface.
bool isTerminalApplication(const QString& applicationId);

}  // namespace murmurine::platform
