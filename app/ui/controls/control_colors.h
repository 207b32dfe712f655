#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>

#include "ui/controls/control_styles.h"

namespace murmurine::ui {

// The colour rules of the shared controls. Each object takes a control's
// inputs and gives its colours in the effective scheme of the shared
// ThemeManager; `changed` fires when an input or the scheme changes, so QML
// bindings on the outputs follow both.
class ControlColors : public QObject {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  explicit ControlColors(QObject* parent = nullptr);

 signals:
  void changed();
};

// The faces of buttons and menu buttons: label and plate colour by style
// (AppButtonStyle or AppMenuButtonStyle, which share their numbers); `color`
// is the colour of the Colored style.
class StyledFaceColors : public murmurine::ui::ControlColors {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int style MEMBER style_ NOTIFY changed)
  Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
  Q_PROPERTY(QColor labelColor READ labelColor NOTIFY changed)
  Q_PROPERTY(QColor plateColor READ plateColor NOTIFY changed)

 public:
  using ControlColors::ControlColors;
  virtual QColor labelColor() const;
  virtual QColor plateColor() const;

 protected:
  int style_ = AppButtonStyle::Default;
  QColor color_;
};

// AppButton: a Colored label takes the plate colour, and an override replaces
// either colour.
class AppButtonColors : public murmurine::ui::StyledFaceColors {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor labelColorOverride MEMBER labelColorOverride_ NOTIFY changed)
  Q_PROPERTY(QColor backgroundColorOverride MEMBER backgroundColorOverride_ NOTIFY changed)

 public:
  using StyledFaceColors::StyledFaceColors;
  QColor labelColor() const override;
  QColor plateColor() const override;

 private:
  QColor labelColorOverride_;
  QColor backgroundColorOverride_;
};

// AppMenuButtonLabel: Colored faces carry white text.
class AppMenuButtonColors : public murmurine::ui::StyledFaceColors {
  Q_OBJECT
  QML_ELEMENT

 public:
  using StyledFaceColors::StyledFaceColors;
};

// AppDropdownRow: grey while locked, red for destructive entries.
class AppDropdownRowColors : public murmurine::ui::ControlColors {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isLocked MEMBER isLocked_ NOTIFY changed)
  Q_PROPERTY(bool isDestructive MEMBER isDestructive_ NOTIFY changed)
  Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)

 public:
  using ControlColors::ControlColors;
  QColor textColor() const;

 private:
  bool isLocked_ = false;
  bool isDestructive_ = false;
};

// AppTextField: the border shows disabled before focused.
class AppTextFieldColors : public murmurine::ui::ControlColors {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isDisabled MEMBER isDisabled_ NOTIFY changed)
  Q_PROPERTY(bool isFocused MEMBER isFocused_ NOTIFY changed)
  Q_PROPERTY(QColor borderColor READ borderColor NOTIFY changed)

 public:
  using ControlColors::ControlColors;
  QColor borderColor() const;

 private:
  bool isDisabled_ = false;
  bool isFocused_ = false;
};

}  // namespace murmurine::ui
