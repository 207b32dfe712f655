#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "app_state_rig.h"
#include "platform/keychain_manager.h"

namespace murmurine::testing {

// The requests the shared test server received on `route` ("POST /capture/").
inline std::vector<ReceivedRequest> requestsOn(const std::string& route) {
  std::vector<ReceivedRequest> found;
  for (ReceivedRequest& request : core::testing::sharedServer().requests()) {
    if (request.route == route) found.push_back(std::move(request));
  }
  return found;
}

// How many analytics events named `name` the shared test server received.
inline int analyticsEventCount(const QString& name) {
  int count = 0;
  for (const ReceivedRequest& request : requestsOn("POST /capture/")) {
    const QJsonObject event = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    if (event.value(QStringLiteral("event")).toString() == name) ++count;
  }
  return count;
}

// A signed-in session in the test session's keyring, for the program's next
// start, and its removal.
inline void storeSignedInSession(const QString& email) {
  platform::KeychainManager keychain;  // saves before it goes
  keychain.save(core::AppState::kDeviceKeyAccount.toString(), QStringLiteral("dk-program"));
  keychain.save(core::AppState::kClaimsAccount.toString(), core::testing::makeToken(email));
}
inline void clearSignedInSession() {
  platform::KeychainManager keychain;
  keychain.remove(core::AppState::kDeviceKeyAccount.toString());
  keychain.remove(core::AppState::kClaimsAccount.toString());
}

// The murmurine program with the settings of a test: the local server, a fake
// browser that writes down what it was asked to open, folders of its own.
class ProgramUnderTest {
 public:
  ProgramUnderTest() {
    QDir(folder_.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(folder_.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile browser(folder_.filePath(QStringLiteral("browser")));
    browser.open(QIODevice::WriteOnly);
    browser.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
    browser.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString server = QString::fromStdString(core::testing::sharedServer().base_url());
    environment_ = QProcessEnvironment::systemEnvironment();
    // The program's runtime folder of its own would hide the session's sound
    // server, and with it the microphone.
    const QString sessionRuntime = environment_.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!sessionRuntime.isEmpty() && !environment_.contains(QStringLiteral("PULSE_SERVER"))) {
      environment_.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:%1/pulse/native").arg(sessionRuntime));
    }
    environment_.insert(QStringLiteral("BROWSER"), browser.fileName());
    environment_.insert(QStringLiteral("MURMURINE_GOOGLE_CLIENT_ID"), QStringLiteral("e2e-client"));
    environment_.insert(QStringLiteral("MURMURINE_API_BASE_URL"), server);
    environment_.insert(QStringLiteral("MURMURINE_ANALYTICS_HOST"), server);
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.filePath(QStringLiteral("runtime")));
    environment_.insert(QStringLiteral("XDG_DATA_HOME"), folder_.filePath(QStringLiteral("data")));
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  }
  ~ProgramUnderTest() { stop(); }

  // Starts the murmurine program with `arguments`; `program` when a command
  // line names the executable its own way.
  void start(const QStringList& arguments = {}, const QString& program = QStringLiteral(MURMURINE_PROGRAM)) {
    running_.setProcessEnvironment(environment_);
    running_.setProcessChannelMode(QProcess::ForwardedChannels);
    running_.start(program, arguments);
  }
  // Lets the program's windows be read and driven over AT-SPI, as a screen
  // reader does; for the launches that follow.
  void exposeAccessibility() {
    environment_.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
  }
  // Sets an environment variable of the launches that follow.
  void setVariable(const QString& name, const QString& value) { environment_.insert(name, value); }
  // The environment of the launches that follow.
  const QProcessEnvironment& environment() const { return environment_; }
  // The program's $XDG_CONFIG_HOME.
  QString configFolder() const { return folder_.filePath(QStringLiteral("config")); }
  // The last launch started by start(), while it runs or after it ended.
  QProcess& running() { return running_; }
  void stop() {
    if (running_.state() == QProcess::NotRunning) return;
    running_.terminate();
    if (!running_.waitForFinished(5000)) running_.kill();
    running_.waitForFinished(5000);
  }
  // A later launch with `arguments`; its exit code.
  int launchWith(const QStringList& arguments) {
    QProcess later;
    later.setProcessEnvironment(environment_);
    later.setProcessChannelMode(QProcess::ForwardedChannels);
    later.start(QStringLiteral(MURMURINE_PROGRAM), arguments);
    return later.waitForFinished(20000) ? later.exitCode() : -1;
  }
  // The URLs the browser was asked to open.
  QStringList opened() const {
    QFile file(folder_.filePath(QStringLiteral("opened")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private:
  QTemporaryDir folder_;
  QProcessEnvironment environment_;
  QProcess running_;
};

}  // namespace murmurine::testing
