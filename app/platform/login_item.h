#pragma once

#include <QString>

namespace murmurine::platform {

// The program's entry in the desktop's autostart folder: while
// "murmurine.desktop" is there, the desktop starts the program when the user
// logs in. Main thread only.
class LoginItem {
 public:
  // `folder`: the autostart folder; `program`: the executable the entry
  // starts, empty for this process's own executable.
  explicit LoginItem(QString folder = defaultFolder(), QString program = {});

  // $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
  static QString defaultFolder();

  QString filePath() const;
  bool isRegistered() const;
  // Writes (replacing any old one) or removes the entry; removing a missing
  // entry is no failure. Returns the error text, empty on success.
  QString setRegistered(bool registered) const;

 private:
  QString folder_;
  QString program_;
};

}  // namespace murmurine::platform
