/*
 * Hands QML the one ShellCommands object registered by the program, through a file-level pointer
 * that must be set before the first create().
 */
#include "shell_commands.h"

#include <QQmlEngine>

namespace murmurine::shell {
namespace {

ShellCommands* qmlInstance = nullptr;

}  // namespace

void ShellCommands::setQmlInstance(ShellCommands* commands) { qmlInstance = commands; }

ShellCommands* ShellCommands::create(QQmlEngine*, QJSEngine*) {
  Q_ASSERT_X(qmlInstance, "ShellCommands", "the program registers its commands before QML asks for them");
  // Without this the QML engine would take ownership of the singleton and delete an object that
  // C++ code owns.
  QQmlEngine::setObjectOwnership(qmlInstance, QQmlEngine::CppOwnership);
  return qmlInstance;
}

}  // namespace murmurine::shell
