/*
 * Builds the text of a shortcut from a key code, a flag word and the characters the key types.
 * shortcutLabel() tries the function key table, then the special key table, then the characters,
 * and puts the modifier symbols in front of whichever name it finds. An empty string means no name
 * at each stage, which is what passes the search on to the next one. The functions keep no
 * changing state.
 */
#include "shortcut_labels.h"

#include <array>
#include <utility>

#include "platform/key_codes.h"

namespace murmurine::pages {
namespace {

// Space separators and tabs only: a line break counts as a name.
QString trimmedOfBlanks(const QString& text) {
  // The category also holds the no-break space U+00A0, so a key typing that gets no name from its
  // characters.
  const auto isBlank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  // For blanks alone begin has reached end, so mid() is asked for zero characters and gives an
  // empty string.
  return text.mid(begin, end - begin);
}

}  // namespace

QString functionKeyName(quint16 keyCode) {
  // The codes do not rise with the key numbers (F4 is 118, F5 is 96), so each is listed and a
  // range check would not do.
  static constexpr std::array<std::pair<quint16, const char*>, 12> kNames{{{122, "F1"},
                                                                           {120, "F2"},
                                                                           {99, "F3"},
                                                                           {118, "F4"},
                                                                           {96, "F5"},
                                                                           {97, "F6"},
                                                                           {98, "F7"},
                                                                           {100, "F8"},
                                                                           {101, "F9"},
                                                                           {109, "F10"},
                                                                           {103, "F11"},
                                                                           {111, "F12"}}};
  for (const auto& [code, name] : kNames) {
    if (code == keyCode) return QString::fromLatin1(name);
  }
  return {};
}

QString specialKeyName(quint16 keyCode) {
  switch (keyCode) {
    case 36:
      return QStringLiteral("\u21B5");
    case 48:
      return QStringLiteral("\u21E5");
    case 49:
      return QStringLiteral("Space");
    case 51:
      return QStringLiteral("\u232B");
    case 123:
      return QStringLiteral("\u2190");
    case 124:
      return QStringLiteral("\u2192");
    case 125:
      return QStringLiteral("\u2193");
    case 126:
      return QStringLiteral("\u2191");
    default:
      return {};
  }
}

QString modifierSymbols(quint64 flags) {
  namespace modifier = platform::modifier;
  QString symbols;
  // The order of these tests sets the order of the symbols, whatever the bit values. Flags without
  // a symbol here, such as Caps Lock, leave no trace in the text.
  if (flags & modifier::kControl) symbols += QChar(0x2303);
  if (flags & modifier::kOption) symbols += QChar(0x2325);
  if (flags & modifier::kShift) symbols += QChar(0x21E7);
  if (flags & modifier::kCommand) symbols += QChar(0x2318);
  return symbols;
}

QString shortcutLabel(quint16 keyCode, quint64 flags, const QString& charactersIgnoringModifiers) {
  QString name = functionKeyName(keyCode);
  // The tables come before the characters because Space and Tab type blanks, which the check below
  // would refuse.
  if (name.isEmpty()) name = specialKeyName(keyCode);
  if (name.isEmpty()) {
    const QString chars = charactersIgnoringModifiers.toUpper();
    // Returns before the modifiers are added: Control with a nameless key gives an empty label,
    // not a lone control symbol. U+FFFF is a noncharacter and not a blank, so it needs its own
    // test.
    if (chars == QString(QChar(0xFFFF)) || trimmedOfBlanks(chars).isEmpty()) return {};
    name = chars;
  }
  return modifierSymbols(flags) + name;
}

}  // namespace murmurine::pages
