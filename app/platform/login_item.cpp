#include "platform/login_item.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "core/state/private_file.h"

namespace murmurine::platform {
namespace {

// The program as one quoted argument of a desktop entry's Exec key, then
// escaped as the key's string value: a path with spaces, quotes, dollars,
// percent signs or line breaks still names exactly that one file.
QString execValue(const QString& program) {
  QString quoted;
  for (const QChar c : program) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    quoted += c;
  }
  quoted.replace(u'%', QStringLiteral("%%"));
  quoted.replace(u'\\', QStringLiteral("\\\\"));
  quoted.replace(u'\n', QStringLiteral("\\n"));
  quoted.replace(u'\r', QStringLiteral("\\r"));
  quoted.replace(u'\t', QStringLiteral("\\t"));
  return u'"' + quoted + u'"';
}

}  // namespace

LoginItem::LoginItem(QString folder, QString program) : folder_(std::move(folder)), program_(std::move(program)) {}

QString LoginItem::defaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QString LoginItem::filePath() const { return QDir(folder_).filePath(QStringLiteral("murmurine.desktop")); }

bool LoginItem::isRegistered() const { return QFile::exists(filePath()); }

QString LoginItem::setRegistered(bool registered) const {
  if (!registered) {
    QFile entry(filePath());
    return !entry.exists() || entry.remove() ? QString() : entry.errorString();
  }
  const QString program = program_.isEmpty() ? QCoreApplication::applicationFilePath() : program_;
  const QString entry = QStringLiteral(
                            "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Murmurine\n"
                            "Exec=%1\n"
                            "Icon=murmurine\n"
                            "Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n")
                            .arg(execValue(program));
  return core::writePrivateFileAtomically(filePath(), entry.toUtf8());
}

}  // namespace murmurine::platform
