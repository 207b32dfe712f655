#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QQmlComponent>
#include <QString>
#include <QUuid>

namespace murmurine::ui {

// One entry of a drop-down list, shown by AppDropdownRow. The owner of the list
// decides what choosing it does (usually emitting `action`). `leadingContent`,
// a component, takes precedence over the `leadingIcon` symbol name; the row
// does not read `isDivider`, which lists use for separators.
class AppDropdownItem : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString id READ id CONSTANT)
  Q_PROPERTY(QString label MEMBER label_ NOTIFY changed)
  Q_PROPERTY(QString leadingIcon MEMBER leadingIcon_ NOTIFY changed)
  Q_PROPERTY(QQmlComponent* leadingContent MEMBER leadingContent_ NOTIFY changed)
  Q_PROPERTY(QString trailingIcon MEMBER trailingIcon_ NOTIFY changed)
  Q_PROPERTY(Role role MEMBER role_ NOTIFY changed)
  Q_PROPERTY(bool isDivider MEMBER isDivider_ NOTIFY changed)
  Q_PROPERTY(bool isLocked MEMBER isLocked_ NOTIFY changed)
  Q_PROPERTY(bool hasLeadingView READ hasLeadingView NOTIFY changed)
  Q_PROPERTY(QString trailingSymbol READ trailingSymbol NOTIFY changed)

 public:
  // Only Destructive changes the look.
  enum Role { NoRole, Destructive, Cancel };
  Q_ENUM(Role)

  explicit AppDropdownItem(QObject* parent = nullptr)
      : QObject(parent), id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

  QString id() const { return id_; }
  bool hasLeadingView() const { return leadingContent_ != nullptr || !leadingIcon_.isEmpty(); }
  // What the row shows at its trailing end: the lock of a locked entry in place
  // of its trailing icon; empty for none.
  QString trailingSymbol() const { return isLocked_ ? QStringLiteral("lock.fill") : trailingIcon_; }

 signals:
  void changed();
  // Choosing the entry.
  void action();

 private:
  const QString id_;
  QString label_;
  QString leadingIcon_;
  QQmlComponent* leadingContent_ = nullptr;
  QString trailingIcon_;
  Role role_ = NoRole;
  bool isDivider_ = false;
  bool isLocked_ = false;
};

}  // namespace murmurine::ui
