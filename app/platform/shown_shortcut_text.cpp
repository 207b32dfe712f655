/*
 * Rewrites a stored shortcut text for display in three steps, and the first that applies decides.
 * A double tap is matched as a whole; otherwise leading modifier symbols are turned into words one
 * by one, and the rest is taken as the key. A text with no leading modifier is treated as a
 * phrase, in which fn is replaced.
 */
#include "platform/shown_shortcut_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <utility>

namespace murmurine::platform {
namespace {

// The stored modifier symbols with the desktop's words, in the stored order.
constexpr std::array<std::pair<char16_t, const char*>, 4> kModifierWords{{
    {u'\u2303', "Ctrl"},
    {u'\u2325', "Alt"},
    {u'\u21E7', "Shift"},
    {u'\u2318', "Super"},
}};

// The symbol names of special keys with the desktop's words for them.
constexpr std::array<std::pair<char16_t, const char*>, 7> kKeyWords{{
    {u'\u21B5', "Return"},
    {u'\u21E5', "Tab"},
    {u'\u232B', "Backspace"},
    {u'\u2190', "Left"},
    {u'\u2192', "Right"},
    {u'\u2193', "Down"},
    {u'\u2191', "Up"},
}};

const char* modifierWord(QChar symbol) {
  for (const auto& [stored, word] : kModifierWords) {
    if (symbol == QChar(stored)) return word;
  }
  return nullptr;
}

QString keyWord(const QString& name) {
  // Longer names such as "F5" are words already and pass through.
  if (name.size() == 1) {
    for (const auto& [stored, word] : kKeyWords) {
      if (name[0] == QChar(stored)) return QLatin1String(word);
    }
  }
  return name;
}

}  // namespace

QString shownShortcutText(const QString& stored, const QString& fnRoleLabel) {
  static const QRegularExpression doubleTap(QStringLiteral("^\\s*fn\\s+fn\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
  // The word boundaries keep letters "fn" inside a longer word from being replaced.
  static const QRegularExpression fnWord(QStringLiteral("\\bfn\\b"), QRegularExpression::CaseInsensitiveOption);
  if (doubleTap.match(stored).hasMatch()) return QStringLiteral("Double-tap ") + fnRoleLabel;

  QStringList parts;
  qsizetype keyStart = 0;
  // "⌃⌥K" gives Ctrl and Alt, then stops at K with keyStart at 2, leaving "K" as the key.
  while (keyStart < stored.size()) {
    const char* word = modifierWord(stored[keyStart]);
    if (!word) break;
    parts.append(QLatin1String(word));
    ++keyStart;
  }
  const QString key = stored.mid(keyStart);
  if (parts.isEmpty()) return QString(key).replace(fnWord, fnRoleLabel);
  // Modifiers alone, such as "⌃⌥", end without a trailing plus.
  if (!key.isEmpty()) parts.append(keyWord(key));
  return parts.join(u'+');
}

}  // namespace murmurine::platform
