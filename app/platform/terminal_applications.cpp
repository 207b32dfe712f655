/*
 * Sorts applications by identifier, ignoring case, into terminals and the rest, and picks the
 * paste keys from that. The terminal test comes first, so the list of primary pasters only refines
 * its answer.
 */
#include "platform/terminal_applications.h"

#include <QStringList>

namespace murmurine::platform {

bool isTerminalApplication(const QString& applicationId) {
  static const QStringList kTerminals{
      "XTerm",
      "UXTerm",
      "URxvt",
      "Gnome-terminal",
      "gnome-terminal-server",
      "konsole",
      "Xfce4-terminal",
      "kitty",
      "Alacritty",
      "Tilix",
      "Terminator",
      "st-256color",
      "Lxterminal",
      "Mate-terminal",
      "qterminal",
      "terminology",
      "foot",
      "org.wezfurlong.wezterm",
      "Guake",
      "Tilda",
      "Sakura",
      "Termite",
      "Eterm",
      "Kgx",
  };
  return kTerminals.contains(applicationId, Qt::CaseInsensitive);
}

PasteKeys pasteKeysOf(const std::optional<QString>& applicationId) {
  // Each name here must also be in kTerminals, or the check below returns ControlV before this
  // list is read.
  static const QStringList kPrimaryPasters{"XTerm", "UXTerm", "URxvt", "Eterm", "st-256color"};
  // An unknown application pastes like an ordinary one.
  if (!applicationId || !isTerminalApplication(*applicationId)) return PasteKeys::ControlV;
  return kPrimaryPasters.contains(*applicationId, Qt::CaseInsensitive) ? PasteKeys::ShiftInsert
                                                                       : PasteKeys::ControlShiftV;
}

}  // namespace murmurine::platform
