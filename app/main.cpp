// The murmurine program: one per user. A later launch hands its murmurine://
// link, the request to open the tray's window (--menu) or a request to come
// forward to the running one and exits. Closing the main window keeps the
// program in the tray; it ends from the tray, or on SIGTERM or SIGINT.

#include <QApplication>
#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>
#include <memory>

#include "core/engine/analytics.h"
#include "core/state/app_state.h"
#include "core/update/update_manager.h"
#include "platform/atspi_session_context_source.h"
#include "platform/global_escape_key_source.h"
#include "platform/keychain_manager.h"
#include "platform/x11_global_key_source.h"
#include "platform/x11_text_injector.h"
#include "platform/x11_workspace.h"
#include "shell/app_menu.h"
#include "shell/menu_bar_extra.h"
#include "shell/quit_signals.h"
#include "shell/shell_commands.h"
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
  QApplication::setQuitOnLastWindowClosed(false);
  shell::QuitSignals quitSignals;
  QObject::connect(&quitSignals, &shell::QuitSignals::quitRequested, &application, &QCoreApplication::quit);

  const QString callbackUrl = callbackUrlArgument(QApplication::arguments());
  const bool menuRequested = QApplication::arguments().contains(shell::SingleInstance::kMenuRequest);
  shell::SingleInstance instance;
  if (!instance.claim()) {
    return instance.forward(menuRequested ? QString(shell::SingleInstance::kMenuRequest) : callbackUrl) ? 0 : 1;
  }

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
  QObject::connect(&application, &QCoreApplication::aboutToQuit, &state,
                   [&state] { core::trackEvent(*state.engineBridge(), QStringLiteral("app_quit")); });
  core::UpdateManager updates;
  shell::ShellCommands commands(nullptr);
  shell::ShellCommands::setQmlInstance(&commands);
  QObject::connect(&commands, &shell::ShellCommands::quitRequested, &application, &QCoreApplication::quit);

  // The windows read the state, so they go before the state does.
  QQmlComponent mainWindow(&engine);
  mainWindow.setData("import Murmurine\nMainWindow {}\n", QUrl());
  const std::unique_ptr<QObject> root(
      mainWindow.createWithInitialProperties({{QStringLiteral("updateManager"), QVariant::fromValue(&updates)}}));
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  if (!window) {
    qWarning().noquote() << mainWindow.errorString();
    return 1;
  }
  // The updater starts when the window first shows; later calls do nothing.
  QObject::connect(window, &QWindow::visibleChanged, &updates, [&updates](bool visible) {
    if (visible) updates.startUpdater();
  });
  shell::AppMenu menu(state, updates);
  QObject::connect(&menu, &shell::AppMenu::quitRequested, &application, &QCoreApplication::quit);
  shell::MenuBarExtra menuBarExtra(engine, menu);
  QObject::connect(&instance, &shell::SingleInstance::menuRequested, &menuBarExtra, &shell::MenuBarExtra::showWindow);
  const auto bringForward = [window] {
    window->show();
    window->raise();
    window->requestActivate();
  };
  QObject::connect(&instance, &shell::SingleInstance::activationRequested, window, bringForward);
  QObject::connect(&commands, &shell::ShellCommands::dashboardRequested, window, bringForward);
  QObject::connect(&instance, &shell::SingleInstance::urlReceived, window, [&state, bringForward](const QUrl& url) {
    state.completeSignIn(url);
    bringForward();
  });
  bringForward();
  // The end of launching: the scheme is resolved once more and applied.
  ui::ThemeManager::shared().updateEffectiveColorScheme();
  ui::ThemeManager::shared().applyAppearance();
  if (menuRequested) menuBarExtra.showWindow();
  if (!callbackUrl.isEmpty()) state.completeSignIn(QUrl(callbackUrl, QUrl::StrictMode));
  return QApplication::exec();
}
