#pragma once

#include <QQmlEngine>
#include <memory>

#include "app_state_rig.h"
#include "platform/atspi_session_context_source.h"
#include "platform/global_escape_key_source.h"
#include "platform/x11_global_key_source.h"
#include "platform/x11_text_injector.h"
#include "platform/x11_workspace.h"

namespace murmurine::core::testing {

// An AppState on the test session's real desktop: the X11 workspace, paste,
// context, key source (Right Ctrl plays the Fn role) and Escape watch, over a
// rig with a stored session and the onboarding done.
struct DesktopAppState {
  static constexpr unsigned long kFnRoleKeysym = 0xffe4;  // XK_Control_R

  DesktopAppState() {
    rig.storeSession();
    rig.userDefaults.setValue(AppState::kOnboardingCompletedKey.toString(), true);
    state = std::make_unique<AppState>(AppStateEnvironment{.qmlEngine = qmlEngine,
                                                           .theme = rig.theme,
                                                           .userDefaults = rig.userDefaults,
                                                           .secrets = rig.secrets,
                                                           .workspace = workspace,
                                                           .textInjector = injector,
                                                           .sessionContext = context,
                                                           .escapeKeys = escape,
                                                           .loginItem = rig.loginItem,
                                                           .keySource = &keys});
  }

  AppStateRig rig;
  QQmlEngine qmlEngine;
  platform::X11Workspace workspace;
  platform::X11TextInjector injector{workspace};
  platform::AtspiSessionContextSource context{workspace};
  platform::X11GlobalKeySource keys{kFnRoleKeysym};
  platform::GlobalEscapeKeySource escape{keys};
  std::unique_ptr<AppState> state;  // goes first, before the services it stands on
};

}  // namespace murmurine::core::testing
