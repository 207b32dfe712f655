/*
 * Stands in for the desktop services the program uses, so a test can run without a real desktop. A
 * test sets public fields to choose the answers, hands the fakes over through their platform
 * interfaces, and afterwards reads the calls they recorded. Answers come back at once, except for
 * Escape presses, which need a running event loop, and paste results that the test holds back.
 */
#pragma once

#include <QTimer>
#include <memory>
#include <vector>

#include "platform/escape_key_source.h"
#include "platform/session_context.h"
#include "platform/text_injector.h"
#include "platform/workspace.h"

namespace murmurine::testing {

// The desktop around the program, as a test sets it up.
class FakeWorkspace : public platform::Workspace {
 public:
  // Empty until a test sets it, which reads as no application being in front.
  std::optional<platform::RunningApplication> front;
  // The two bytes that open a JPEG, then plain text: enough to compare, but not a decodable
  // picture. The length 7 leaves out the terminating zero.
  std::optional<QByteArray> screenshot = QByteArray("\xFF\xD8 jpeg", 7);
  std::optional<QString> clipboard;
  // One answer for whichever application is asked about.
  bool terminated = false;
  std::vector<platform::RunningApplication> activated;
  std::vector<platform::RunningApplication> photographed;

  std::optional<platform::RunningApplication> frontmostApplication() override { return front; }
  std::optional<QString> ownApplicationId() override { return QStringLiteral("murmurine"); }
  QString ownApplicationName() override { return QStringLiteral("Murmurine"); }
  bool isTerminated(const platform::RunningApplication&) override { return terminated; }
  void activate(const platform::RunningApplication& application) override { activated.push_back(application); }
  std::optional<QByteArray> windowScreenshotJpeg(const platform::RunningApplication& application) override {
    // Recorded even when `screenshot` is empty, so a test can tell a failed capture from one never
    // asked for.
    photographed.push_back(application);
    return screenshot;
  }
  std::optional<QString> clipboardText() override { return clipboard; }
};

class FakeTextInjector : public platform::TextInjector {
 public:
  struct Injection {
    QString text;
    std::optional<platform::RunningApplication> target;
  };
  // When false, the attempt is still recorded, but its callback is dropped: neither called nor
  // kept in `pendingDelivery`.
  bool result = true;
  // Whether a paste lands, told at once; none holds the answer back in
  // `pendingDelivery` until the test gives it.
  std::optional<bool> pastes = true;
  std::vector<Injection> injections;
  Delivered pendingDelivery;

  bool injectText(const QString& text, const std::optional<platform::RunningApplication>& target,
                  Delivered delivered) override {
    injections.push_back({text, target});
    if (!result) return false;
    // Tests whether `pastes` holds a value, not which one: false still answers at once, with
    // delivered(false). That answer arrives before injectText() returns, so callers must be ready
    // for it.
    if (pastes && delivered) {
      delivered(*pastes);
    } else {
      // Holds one callback only; a second injection replaces the first one's unanswered callback.
      pendingDelivery = std::move(delivered);
    }
    return true;
  }
};

class FakeSessionContextSource : public platform::SessionContextSource {
 public:
  platform::SessionContext context;
  int captures = 0;

  platform::SessionContext captureSessionContext() override {
    ++captures;
    return context;
  }
};

// Escape goes down when the test says so; every live watch hears it on a
// later turn of the event loop.
class FakeEscapeKeySource : public platform::EscapeKeySource {
 public:
  // The caller owns the watch, and destroying it ends the watching.
  std::unique_ptr<platform::KeyWatch> watchEscape(std::function<void()> onEscape) override {
    auto watch = std::make_unique<Watch>(*this, std::move(onEscape));
    return watch;
  }
  int liveWatches() const { return int(watches_.size()); }
  void pressEscape() {
    // The callback is copied, so the timer never touches a Watch destroyed in the meantime. A
    // press already made still calls it, so whatever it captured must live until then.
    for (Watch* watch : watches_) QTimer::singleShot(0, [callback = watch->onEscape] { callback(); });
  }

 private:
  // Enters itself in the source's list and leaves it on destruction, so the source must outlive
  // its watches and a Watch must stay at one address.
  struct Watch : platform::KeyWatch {
    Watch(FakeEscapeKeySource& source, std::function<void()> callback) : source(source), onEscape(std::move(callback)) {
      source.watches_.push_back(this);
    }
    ~Watch() override { std::erase(source.watches_, this); }
    FakeEscapeKeySource& source;
    std::function<void()> onEscape;
  };
  std::vector<Watch*> watches_;
};

// The four together, as AppState takes them.
struct FakeDesktop {
  FakeWorkspace workspace;
  FakeTextInjector textInjector;
  FakeSessionContextSource sessionContext;
  FakeEscapeKeySource escapeKeys;
};

}  // namespace murmurine::testing
