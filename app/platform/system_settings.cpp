/*
 * Maps a permission to an ordered list of settings programs, then either asks whether one of them
 * can be found or starts the first that works. Both questions go through candidatesFor, so the
 * check and the opening agree on the programs. The overloads with function parameters hold the
 * logic; the short ones pass in the real PATH search and process start.
 */
#include "platform/system_settings.h"

#include <QDebug>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

namespace murmurine::platform {
namespace {

struct SettingsProgram {
  const char* program;
  QStringList arguments;
};

QList<SettingsProgram> candidatesFor(const QString& anchor) {
  if (anchor == QLatin1String("Privacy_Microphone")) {
    return {{"gnome-control-center", {QStringLiteral("sound")}},
            {"pavucontrol", {QStringLiteral("--tab=4")}},
            {"systemsettings", {QStringLiteral("kcm_pulseaudio")}}};
  }
  return {{"gnome-control-center", {QStringLiteral("privacy")}}, {"systemsettings", {}}};
}

// The wrapper gives the one-parameter form that std::function needs:
// QStandardPaths::findExecutable takes a second, defaulted parameter, and defaults are lost
// through a function pointer.
QString findExecutable(const QString& name) { return QStandardPaths::findExecutable(name); }

}  // namespace

bool hasSystemSettings(const QString& anchor, const std::function<QString(const QString&)>& findProgram) {
  const QList<SettingsProgram> candidates = candidatesFor(anchor);
  return std::any_of(candidates.begin(), candidates.end(), [&](const SettingsProgram& candidate) {
    return !findProgram(QString::fromLatin1(candidate.program)).isEmpty();
  });
}

bool hasSystemSettings(const QString& anchor) { return hasSystemSettings(anchor, findExecutable); }

bool openSystemSettings(const QString& anchor, const std::function<QString(const QString&)>& findProgram,
                        const std::function<bool(const QString& program, const QStringList& arguments)>& launch) {
  for (const SettingsProgram& candidate : candidatesFor(anchor)) {
    const QString path = findProgram(QString::fromLatin1(candidate.program));
    // A program that is found but fails to start does not end the search; the next candidate is
    // tried.
    if (!path.isEmpty() && launch(path, candidate.arguments)) return true;
  }
  qInfo().noquote() << "[Murmurine] No settings program for" << anchor << "is installed";
  return false;
}

bool openSystemSettings(const QString& anchor) {
  return openSystemSettings(anchor, findExecutable, [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
  });
}

}  // namespace murmurine::platform
