#pragma once

#include "ui/theme/system_appearance.h"

namespace murmurine::ui::testing {

// A desktop whose dark preference the test sets.
class FakeSystemAppearance : public SystemAppearance {
  Q_OBJECT

 public:
  bool prefersDark() const override { return dark_; }
  void setPrefersDark(bool dark) {
    dark_ = dark;
    emit changed();
  }

 private:
  bool dark_ = false;
};

}  // namespace murmurine::ui::testing
