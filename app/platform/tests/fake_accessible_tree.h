#pragma once

#include <QThread>
#include <memory>

#include "platform/accessible_element.h"

namespace murmurine::platform {

// An element of a hand-built tree. Counts the reads of its text, and can
// answer slowly like a hung application.
class FakeElement : public AccessibleElement, public std::enable_shared_from_this<FakeElement> {
 public:
  using Ptr = std::shared_ptr<FakeElement>;

  static Ptr make(AccessibleRole role, std::optional<QString> value = std::nullopt) {
    auto element = std::make_shared<FakeElement>();
    element->role_ = role;
    element->value_ = std::move(value);
    return element;
  }
  // Appends `child` and makes this its parent; returns the child.
  Ptr add(Ptr child) {
    owned_.append(child);
    children_.append(child);
    child->parent_ = shared_from_this();
    return child;
  }
  // A child link without taking it as a parent or owning it, so that a cycle
  // of links still frees its elements.
  void link(const Ptr& child) { children_.append(child); }

  std::optional<QString> title_;
  std::optional<QString> selected_;
  int textReads = 0;
  int readDelayMs = 0;

  QByteArray identity() const override { return QByteArray::number(quintptr(this)); }
  std::optional<AccessibleRole> role() override { return answer(role_); }
  std::optional<QString> value() override {
    ++textReads;
    return answer(value_);
  }
  std::optional<QString> title() override { return answer(title_); }
  std::optional<QString> selectedText() override {
    ++textReads;
    return answer(selected_);
  }
  std::optional<QList<Pointer>> children() override {
    QList<Pointer> children;
    for (const auto& child : children_) children.append(child.lock());
    return answer(children);
  }
  Pointer parent() override { return answer(Pointer(parent_.lock())); }

 private:
  template <class T>
  T answer(T value) {
    if (readDelayMs) QThread::msleep(readDelayMs);
    return value;
  }

  AccessibleRole role_ = AccessibleRole::Other;
  std::optional<QString> value_;
  QList<Ptr> owned_;
  QList<std::weak_ptr<FakeElement>> children_;
  std::weak_ptr<FakeElement> parent_;
};

class FakeApplication : public AccessibleApplication {
 public:
  FakeElement::Ptr window;
  FakeElement::Ptr focused;
  AccessibleElement::Pointer focusedWindow() override { return window; }
  AccessibleElement::Pointer focusedElement() override { return focused; }
};

}  // namespace murmurine::platform
