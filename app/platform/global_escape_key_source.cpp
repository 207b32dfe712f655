/*
 * Splits the Escape watch in two: the key source reports the press, wherever the focus is, and an
 * event filter keeps the key from this program's windows. The callback is posted through the
 * filter object, which ties it to the life of the watch.
 */
#include "platform/global_escape_key_source.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/key_codes.h"

namespace murmurine::platform {
namespace {

// Swallows Escape in this program's windows while it is installed. It is
// also the context of the posted calls, so none runs after the watch ends.
class EscapeFilter : public QObject {
 public:
  EscapeFilter() { QCoreApplication::instance()->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // ShortcutOverride is included because Qt sends it ahead of the key press.
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                       event->type() == QEvent::ShortcutOverride;
    if (isKey && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
    return QObject::eventFilter(watched, event);
  }
};

class EscapeWatch : public KeyWatch {
 public:
  EscapeWatch(GlobalKeySource& keys, std::function<void()> onEscape) : onEscape_(std::move(onEscape)) {
    // The handler captures this, so keys_ is declared last and destroyed first, before the
    // callback and filter it uses.
    keys_ = keys.watchKeys([this](const KeyEvent& event) {
      if (event.kind == KeyEvent::Kind::KeyDown && !event.isRepeat && event.keyCode == key::kEscape) {
        QMetaObject::invokeMethod(&filter_, onEscape_, Qt::QueuedConnection);
      }
    });
  }
  bool isWatching() const { return keys_ != nullptr; }

 private:
  std::function<void()> onEscape_;
  EscapeFilter filter_;
  std::unique_ptr<KeyWatch> keys_;
};

}  // namespace

std::unique_ptr<KeyWatch> GlobalEscapeKeySource::watchEscape(std::function<void()> onEscape) {
  auto watch = std::make_unique<EscapeWatch>(keys_, std::move(onEscape));
  // Dropping the refused watch also removes its filter, so Escape reaches the windows again.
  if (!watch->isWatching()) return nullptr;
  return watch;
}

}  // namespace murmurine::platform
