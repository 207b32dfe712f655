// The murmurine program: one per user. A later launch hands its murmurine://
// link (or a request to come forward) to the running one and exits.

#include <QApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>

#include "core/state/app_state.h"
#include "platform/keychain_manager.h"
#include "shell/single_instance.h"
#include "ui/theme/theme_manager.h"

using namespace murmurine;

namespace {

// The first argument that is a murmurine: link; the browser passes it as the
// one argument of the .desktop file's Exec line.
QString callbackUrlArgument(const QStringList& arguments) {
  for (const QString& argument : arguments.mid(1)) {
    if (shell::SingleInstance::isCallbackUrl(argument)) return argument;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Murmurine"));
  QApplication::setApplicationName(QStringLiteral("Murmurine"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/murmurine/icons/murmurine.svg")));
  QApplication::setDesktopFileName(QStringLiteral("murmurine"));

  const QString callbackUrl = callbackUrlArgument(QApplication::arguments());
  shell::SingleInstance instance;
  if (!instance.claim()) return instance.forward(callbackUrl) ? 0 : 1;

  QSettings userDefaults;
  platform::KeychainManager keychain;
  core::AppState state({ui::ThemeManager::shared(), userDefaults, keychain});
  core::AppState::setQmlInstance(&state);

  QQmlApplicationEngine engine;
  engine.loadData("import Murmurine\nMainWindow {}\n");
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
  if (!window) return 1;
  const auto bringForward = [window] {
    window->show();
    window->raise();
    window->requestActivate();
  };
  QObject::connect(&instance, &shell::SingleInstance::activationRequested, window, bringForward);
  QObject::connect(&instance, &shell::SingleInstance::urlReceived, window, [&state, bringForward](const QUrl& url) {
    state.completeSignIn(url);
    bringForward();
  });
  bringForward();
  if (!callbackUrl.isEmpty()) state.completeSignIn(QUrl(callbackUrl, QUrl::StrictMode));
  return QApplication::exec();
}
