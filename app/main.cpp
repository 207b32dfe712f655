// The murmurine program: one per user. A later launch hands its murmurine://
// link (or a request to come forward) to the running one and exits.

#include <QApplication>
#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>
#include <memory>

#include "core/state/app_state.h"
#include "platform/atspi_session_context_source.h"
#include "platform/global_escape_key_source.h"
#include "platform/keychain_manager.h"
#include "platform/x11_global_key_source.h"
#include "platform/x11_text_injector.h"
#include "platform/x11_workspace.h"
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
  platform::X11Workspace workspace;
  platform::X11TextInjector textInjector(workspace);
  platform::AtspiSessionContextSource sessionContext(workspace);
  platform::X11GlobalKeySource keys(platform::X11GlobalKeySource::fnRoleKeysym(userDefaults));
  platform::GlobalEscapeKeySource escapeKeys(keys);
  // One QML engine for the windows and the floating panels alike.
  QQmlEngine engine;
  QObject::connect(&engine, &QQmlEngine::quit, &application, &QCoreApplication::quit);
  core::AppState state({.qmlEngine = engine,
                        .theme = ui::ThemeManager::shared(),
                        .userDefaults = userDefaults,
                        .secrets = keychain,
                        .workspace = workspace,
                        .textInjector = textInjector,
                        .sessionContext = sessionContext,
                        .escapeKeys = escapeKeys,
                        .keySource = &keys});
  core::AppState::setQmlInstance(&state);

  // The window reads the state, so it goes before the state does.
  QQmlComponent mainWindow(&engine);
  mainWindow.setData("import Murmurine\nMainWindow {}\n", QUrl());
  const std::unique_ptr<QObject> root(mainWindow.create());
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  if (!window) {
    qWarning().noquote() << mainWindow.errorString();
    return 1;
  }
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
