#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace murmurine::ui {

// The copy button's state: a click puts the text on the clipboard and shows
// the copied mark for 1.5 s. Every click schedules its own reset, so the
// first reset still comes at its time after a second click.
class CopyButtonModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isCopied READ isCopied NOTIFY isCopiedChanged)

 public:
  static constexpr int kCopiedMs = 1500;

  using QObject::QObject;

  bool isCopied() const { return isCopied_; }
  Q_INVOKABLE void copy(const QString& text);

 signals:
  void isCopiedChanged();

 private:
  void setCopied(bool copied);

  bool isCopied_ = false;
};

}  // namespace murmurine::ui
