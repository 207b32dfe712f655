// The murmurine program: one per user. Desktop launchers hand it murmurine://
// links over the session bus; a later launch hands its murmurine://
// link, the request to open the tray's window (--menu) or a request to come
// forward to the running one and exits. Closing the main window keeps the
// program in the tray; it ends from the tray, or on SIGTERM or SIGINT.

#include <QApplication>
#include <QIcon>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>

#include "core/state/app_state.h"
#include "platform/atspi_session_context_source.h"
#include "platform/global_escape_key_source.h"
#include "platform/keychain_manager.h"
#include "platform/x11_global_key_source.h"
#include "platform/x11_text_injector.h"
#include "platform/x11_workspace.h"
#include "shell/application_bus_service.h"
#include "shell/launch_arguments.h"
#include "shell/quit_signals.h"
#include "shell/shell.h"
#include "shell/single_instance.h"
#include "ui/theme/theme_manager.h"

using namespace murmurine;

int main(int argc, char** argv) {
  // The browser's sign-in answer leaves the command line, where other users'
  // processes could read it, before anything else runs.
  const QString callbackUrl = shell::takeCallbackUrl(argc, argv);
  // Qt Quick draws on the CPU: the views are plain shapes, text and painted
  // items, which look the same there, and no GL driver is loaded (tens of MB
  // resident for the whole run in the tray). QT_QUICK_BACKEND still decides.
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Murmurine"));
  QApplication::setApplicationName(QStringLiteral("Murmurine"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/murmurine/icons/murmurine.svg")));
  QApplication::setDesktopFileName(shell::ApplicationBusService::kBusName);
  QApplication::setQuitOnLastWindowClosed(false);
  shell::QuitSignals quitSignals;
  QObject::connect(&quitSignals, &shell::QuitSignals::quitRequested, &application, &QCoreApplication::quit);

  const bool menuRequested = QApplication::arguments().contains(shell::SingleInstance::kMenuRequest);
  shell::SingleInstance instance;
  if (!instance.claim()) {
    return instance.forward(menuRequested ? QString(shell::SingleInstance::kMenuRequest) : callbackUrl) ? 0 : 1;
  }
  shell::ApplicationBusService applicationBus(instance);

  QSettings userDefaults;
  platform::KeychainManager keychain;
  platform::X11Workspace workspace;
  platform::X11TextInjector textInjector(workspace);
  platform::AtspiSessionContextSource sessionContext(workspace);
  platform::X11GlobalKeySource keys(platform::X11GlobalKeySource::fnRoleKeysym(userDefaults));
  platform::GlobalEscapeKeySource escapeKeys(keys);
  // One QML engine for the windows and the floating panels alike.
  QQmlEngine engine;
  // The views are compiled into the program. Qt looks beside the executable
  // first, where a build tree keeps the module's QML sources: those would be
  // compiled again on every start with an empty cache.
  QStringList importPaths = engine.importPathList();
  if (const qsizetype compiledIn = importPaths.indexOf(QStringLiteral("qrc:/qt-project.org/imports")); compiledIn > 0) {
    importPaths.move(compiledIn, 0);
    engine.setImportPathList(importPaths);
  }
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

  shell::Shell programShell(engine, state, instance);
  if (!programShell.hasMainWindow()) return 1;
  QObject::connect(&programShell, &shell::Shell::quitRequested, &application, &QCoreApplication::quit);
  programShell.launch(menuRequested, callbackUrl.isEmpty() ? QUrl() : QUrl(callbackUrl, QUrl::StrictMode));
  return QApplication::exec();
}
