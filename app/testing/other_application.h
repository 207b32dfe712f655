/*
 * Starts a helper program and follows it through the lines it prints. Output is gathered only
 * while Qt handles the process's events, so a test waits for readiness first, then uses the window
 * and word position, and keeps the event loop turning before it reads the latest text.
 */
#pragma once

#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace murmurine::testing {

// Another application, started for one test and ended with it.
class Application {
 public:
  explicit Application(const QString& program, const QStringList& arguments,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    process_.setProcessEnvironment(environment);
    // Only whole lines are taken; a partial one stays buffered until its newline arrives, which
    // chopped(1) then removes.
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] {
      while (process_.canReadLine()) lines_.append(QString::fromUtf8(process_.readLine()).chopped(1));
    });
    process_.start(program, arguments);
  }
  ~Application() {
    // Ended while `lines_` still exists: it is destroyed before `process_`, whose output handler
    // appends to it.
    process_.kill();
    process_.waitForFinished();
  }

  // The test target with its mode, accessible through AT-SPI or not.
  static QProcessEnvironment targetEnvironment(bool accessible) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes the target an X11 client even in a Wayland session.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", accessible ? "1" : "0");
    if (!accessible) environment.insert("QT_ACCESSIBILITY", "0");
    return environment;
  }

  // Waits for the target's "ready" line and reads it.
  bool waitUntilReady() {
    if (!QTest::qWaitFor([this] { return readyLine() != nullptr; }, 20000)) return false;
    // "ready 77 120 45" gives window 77 and word (120, 45); fewer than four parts would index past
    // the list.
    const QStringList parts = readyLine()->split(' ');
    window = parts[1].toULongLong();
    word = QPoint(parts[2].toInt(), parts[3].toInt());
    return true;
  }
  QString lastText() const {
    // Searched from the end, so the newest report wins.
    for (auto line = lines_.crbegin(); line != lines_.crend(); ++line) {
      if (line->startsWith("text:")) return line->mid(5);
    }
    return {};
  }
  qint64 processId() const { return process_.processId(); }

  quint64 window = 0;
  QPoint word;

 private:
  const QString* readyLine() const {
    for (const QString& line : lines_) {
      if (line.startsWith("ready ")) return &line;
    }
    return nullptr;
  }

  QProcess process_;
  QStringList lines_;
};

}  // namespace murmurine::testing
