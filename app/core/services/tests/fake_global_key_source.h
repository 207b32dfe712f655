#pragma once

#include <QList>
#include <memory>

#include "platform/global_key_source.h"

namespace murmurine::platform {

// Key events and hot-key presses that the test sends by hand. Counts the
// watches alive, so a test sees what its subject installed.
class FakeGlobalKeySource : public GlobalKeySource {
 public:
  // Whether grabHotKey succeeds; when not, it reports BadAccess (10).
  bool grabsSucceed = true;

  std::unique_ptr<KeyWatch> watchKeys(KeyHandler handler) override {
    auto watch = std::make_unique<Watch>(this, std::move(handler));
    watches_.append(watch.get());
    return watch;
  }

  HotKeyGrab grabHotKey(quint16 keyCode, quint64 flags, std::function<void()> onPressed) override {
    if (!grabsSucceed) return {nullptr, 10};
    grabbedKey_ = {keyCode, flags};
    auto grab = std::make_unique<Grab>(this, std::move(onPressed));
    grab_ = grab.get();
    return {std::move(grab), 0};
  }

  void send(const KeyEvent& event) {
    // A handler may remove watches: deliver to those alive at the start.
    const QList<Watch*> watches = watches_;
    for (Watch* watch : watches) {
      if (watches_.contains(watch)) watch->handler(event);
    }
  }
  // Presses the grabbed hot key; false when no grab lives.
  bool pressGrabbedKey() {
    if (!grab_) return false;
    grab_->onPressed();
    return true;
  }

  qsizetype watchCount() const { return watches_.size(); }
  bool isGrabbed() const { return grab_ != nullptr; }
  std::pair<quint16, quint64> grabbedKey() const { return grabbedKey_; }

 private:
  struct Watch : KeyWatch {
    Watch(FakeGlobalKeySource* source, KeyHandler handler) : source(source), handler(std::move(handler)) {}
    ~Watch() override { source->watches_.removeOne(this); }
    FakeGlobalKeySource* source;
    KeyHandler handler;
  };
  struct Grab : KeyWatch {
    Grab(FakeGlobalKeySource* source, std::function<void()> onPressed)
        : source(source), onPressed(std::move(onPressed)) {}
    ~Grab() override { source->grab_ = nullptr; }
    FakeGlobalKeySource* source;
    std::function<void()> onPressed;
  };

  QList<Watch*> watches_;
  Grab* grab_ = nullptr;
  std::pair<quint16, quint64> grabbedKey_{};
};

}  // namespace murmurine::platform
