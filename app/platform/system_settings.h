#pragma once

#include <QString>
#include <functional>

namespace murmurine::platform {

// Opens the desktop's settings for one permission ("Privacy_Microphone",
// "Privacy_Accessibility", "Privacy_ScreenCapture"): the sound settings for
// the microphone, the privacy settings otherwise, with the first settings
// program installed. When there is none it logs one line and returns false.
// `findProgram` finds a program on the PATH (empty when missing); `launch`
// starts it detached.
bool openSystemSettings(const QString& anchor, const std::function<QString(const QString&)>& findProgram,
                        const std::function<bool(const QString& program, const QStringList& arguments)>& launch);
// The same with the PATH and a detached process.
bool openSystemSettings(const QString& anchor);
// Whether a settings program for the permission is installed, so that a page
// offers to open it only then and otherwise shows the way by hand.
bool hasSystemSettings(const QString& anchor, const std::function<QString(const QString&)>& findProgram);
bool hasSystemSettings(const QString& anchor);

}  // namespace murmurine::platform
