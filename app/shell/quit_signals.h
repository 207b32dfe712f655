#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace murmurine::shell {

// Turns SIGTERM and SIGINT into quitRequested() on the main thread, so that a
// signalled quit ends like any other (through a self-pipe: the handler only
// writes one byte). One per process; the handlers stay installed to the end.
class QuitSignals : public QObject {
  Q_OBJECT

 public:
  explicit QuitSignals(QObject* parent = nullptr);

 signals:
  void quitRequested();

 private:
  static void handle(int signal);

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace murmurine::shell
