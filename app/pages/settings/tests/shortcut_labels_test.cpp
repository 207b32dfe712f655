// The labels of recorded shortcut keys.
#include "pages/settings/shortcut_labels.h"

#include <QTest>

#include "platform/key_characters.h"
#include "platform/key_codes.h"
#include "platform/shown_shortcut_text.h"

using namespace murmurine::pages;
namespace modifier = murmurine::platform::modifier;
namespace platform = murmurine::platform;

// Checks labels in two ways. labels() passes characters written by hand, which isolates the lookup
// order and the modifier symbols. labelsInLayouts() takes the characters from compiled keymaps and
// also checks the text shown to the user. The last test goes through the function key table entry
// by entry.
class ShortcutLabelsTest : public QObject {
  Q_OBJECT

 private slots:
  void labels_data() {
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<quint64>("flags");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("label");
    const quint64 control = modifier::kControl;
    const quint64 option = modifier::kOption;
    const quint64 shift = modifier::kShift;
    const quint64 command = modifier::kCommand;
    // The small k comes out as a capital, since characters are put in upper case.
    QTest::newRow("Control Option K") << 40 << (option | control) << "k"
                                      << "\u2303\u2325K";
    QTest::newRow("Shift before Command") << 40 << (command | shift) << "K"
                                          << "\u21E7\u2318K";
    // Key code 0 is a real key, the A place, and must not be taken for a missing one.
    QTest::newRow("all four in order") << 0 << (command | shift | option | control) << "a"
                                       << "\u2303\u2325\u21E7\u2318A";
    // A function key needs no characters; its name comes from the table.
    QTest::newRow("F5 alone") << 96 << quint64(0) << ""
                              << "F5";
    // The x is there to be ignored: the table wins over the characters.
    QTest::newRow("Shift F5, name from the table") << 96 << shift << "x"
                                                   << "\u21E7F5";
    QTest::newRow("F12") << 111 << quint64(0) << ""
                         << "F12";
    // A label without modifiers is fine here. The demand for a modifier belongs to the recorder,
    // not to shortcutLabel().
    QTest::newRow("Space") << 49 << quint64(0) << " "
                           << "Space";
    QTest::newRow("Control Space") << 49 << control << " "
                                   << "\u2303Space";
    // A tab counts as blank, so this label would be empty if the characters were looked at first.
    QTest::newRow("Tab") << 48 << quint64(0) << "\t"
                         << "\u21E5";
    // Special keys are named before their characters.
    QTest::newRow("Return") << 36 << control << "\r"
                            << "\u2303\u21B5";
    // U+007F is not blank, so without the table this unprintable character would itself become the
    // name.
    QTest::newRow("Delete") << 51 << control << "\x7f"
                            << "\u2303\u232B";
    QTest::newRow("Left") << 123 << option << ""
                          << "\u2325\u2190";
    QTest::newRow("Right") << 124 << option << ""
                           << "\u2325\u2192";
    QTest::newRow("Down") << 125 << option << ""
                          << "\u2325\u2193";
    QTest::newRow("Up") << 126 << option << ""
                        << "\u2325\u2191";
    // Upper case reaches beyond ASCII: U+00F6 becomes U+00D6.
    QTest::newRow("non-US layout's character") << 41 << control << "\u00f6"
                                               << "\u2303\u00D6";
    // Code 90 is in neither table and types nothing, so the result is empty although Control is
    // held.
    QTest::newRow("no name drops the modifiers") << 90 << control << ""
                                                 << "";
    // Kept apart from the row above because U+FFFF is neither empty nor blank and is refused by a
    // comparison of its own.
    QTest::newRow("U+FFFF is no name") << 90 << control << "\uffff"
                                       << "";
    // Two flags without a symbol are set beside Control, and Control's symbol alone appears.
    QTest::newRow("Caps Lock and Function add nothing")
        << 40 << (modifier::kCapsLock | modifier::kFunction | control) << "k"
        << "\u2303K";
  }
  void labels() {
    QFETCH(int, keyCode);
    QFETCH(quint64, flags);
    QFETCH(QString, characters);
    QFETCH(QString, label);
    QCOMPARE(shortcutLabel(quint16(keyCode), flags, characters), label);
  }

  // A key's name is what its place types alone in the active layout of a
  // keymap, whatever modifiers are held.
  void labelsInLayouts_data() {
    QTest::addColumn<QString>("layouts");
    // The index of the layout in use within the comma-separated list, counted from 0.
    QTest::addColumn<uint>("active");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<quint64>("flags");
    QTest::addColumn<QString>("label");
    // As the settings page shows it, in the desktop's words.
    QTest::addColumn<QString>("shown");
    const quint64 control = modifier::kControl;
    const quint64 shift = modifier::kShift;
    // Shift and this place type an exclamation mark, yet the label must name the key by its
    // unshifted 1.
    QTest::newRow("us Shift 1") << "us" << 0u << 18 << shift << "\u21E71"
                                << "Shift+1";
    QTest::newRow("us Shift minus") << "us" << 0u << 27 << shift << "\u21E7-"
                                    << "Shift+-";
    QTest::newRow("us Control Shift semicolon") << "us" << 0u << 41 << (control | shift) << "\u2303\u21E7;"
                                                << "Ctrl+Shift+;";
    // Code 6 is the place that types z on a US keyboard and y on a German one, so the code stays
    // and the label changes. The next row is the reverse.
    QTest::newRow("de Z place") << "de" << 0u << 6 << control << "\u2303Y"
                                << "Ctrl+Y";
    QTest::newRow("de Y place") << "de" << 0u << 16 << control << "\u2303Z"
                                << "Ctrl+Z";
    QTest::newRow("de Shift 1") << "de" << 0u << 18 << shift << "\u21E71"
                                << "Shift+1";
    QTest::newRow("de \u00D6") << "de" << 0u << 41 << control << "\u2303\u00D6"
                               << "Ctrl+\u00D6";
    QTest::newRow("de key beside left Shift") << "de" << 0u << 10 << control << "\u2303<"
                                              << "Ctrl+<";
    // A dead key types no character alone, so both the label and the shown text are empty.
    QTest::newRow("de dead acute has no name") << "de" << 0u << 24 << control << ""
                                               << "";
    // The French digit row types the ampersand alone and 1 with Shift, so the label has the
    // ampersand although Shift is held.
    QTest::newRow("fr Shift 1") << "fr" << 0u << 18 << shift << "\u21E7&"
                                << "Shift+&";
    // This place types a small e acute alone, which the label puts in upper case; the 2 that Shift
    // would type does not appear.
    QTest::newRow("fr Shift 2, upper case") << "fr" << 0u << 19 << shift << "\u21E7\u00C9"
                                            << "Shift+\u00C9";
    QTest::newRow("fr A place") << "fr" << 0u << 0 << control << "\u2303Q"
                                << "Ctrl+Q";
    // Code 41 is the semicolon place of the US row above and types m in French.
    QTest::newRow("fr M place") << "fr" << 0u << 41 << control << "\u2303M"
                                << "Ctrl+M";
    QTest::newRow("fr dead circumflex has no name") << "fr" << 0u << 33 << control << ""
                                                    << "";
    QTest::newRow("ru A place") << "ru" << 0u << 0 << control << "\u2303\u0424"
                                << "Ctrl+\u0424";
    // This row and the next use the same keymap and key code; the active index alone turns Z into
    // Y.
    QTest::newRow("us,de with us active") << "us,de" << 0u << 6 << control << "\u2303Z"
                                          << "Ctrl+Z";
    QTest::newRow("us,de with de active") << "us,de" << 1u << 6 << control << "\u2303Y"
                                          << "Ctrl+Y";
    // Names from the tables do not depend on the layout.
    QTest::newRow("F5 from the table") << "de" << 0u << 96 << shift << "\u21E7F5"
                                       << "Shift+F5";
    QTest::newRow("Space from the table") << "fr" << 0u << 49 << control << "\u2303Space"
                                          << "Ctrl+Space";
    // The label holds a symbol, while the shown text spells the key out.
    QTest::newRow("Return from the table") << "us" << 0u << 36 << control << "\u2303\u21B5"
                                           << "Ctrl+Return";
    // The label is the same as for the digit row's 1, though the codes differ (83 and 18), so a
    // label does not identify a key.
    QTest::newRow("keypad 1 by its digit") << "us" << 0u << 83 << control << "\u23031"
                                           << "Ctrl+1";
    QTest::newRow("keypad Enter types no character") << "us" << 0u << 76 << control << ""
                                                     << "";
    // 999 fits into 16 bits, so the cast below leaves it as it is and the lookup really meets a
    // code without a place.
    QTest::newRow("a key code with no place") << "us" << 0u << 999 << control << ""
                                              << "";
  }
  void labelsInLayouts() {
    QFETCH(QString, layouts);
    QFETCH(uint, active);
    QFETCH(int, keyCode);
    QFETCH(quint64, flags);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    // Keeps the XKB default variables of the environment out, so the machine's own keyboard
    // settings cannot change the result.
    const platform::XkbContextPtr context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    QVERIFY(context);
    // A named variable, because names holds a bare pointer into it that must stay valid until the
    // keymap is compiled.
    const QByteArray layoutNames = layouts.toLatin1();
    const xkb_rule_names names{"evdev", "pc105", layoutNames.constData(), "", ""};
    const platform::XkbKeymapPtr keymap(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    QVERIFY(keymap);
    // The flags are not passed on, so the characters are those of the key alone. No display is
    // involved.
    const QString characters = platform::keyCharacters(keymap.get(), active, quint16(keyCode));
    QCOMPARE(shortcutLabel(quint16(keyCode), flags, characters), label);
    // The second argument appears in none of the expected texts.
    QCOMPARE(platform::shownShortcutText(label, QStringLiteral("Right Ctrl")), shown);
  }

  void functionKeysOnlyFromTheTable() {
    // Listed from F1 to F12, so index 0 (code 122) must give F1 and index 9 (code 109) F10.
    const QList<int> codes{122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};
    for (int i = 0; i < codes.size(); ++i)
      QCOMPARE(functionKeyName(quint16(codes[i])), QStringLiteral("F%1").arg(i + 1));
    // Code 40, the K key, must be unknown to both tables; the empty results are what lets
    // shortcutLabel() go on to the characters.
    QCOMPARE(functionKeyName(40), QString());
    QCOMPARE(specialKeyName(40), QString());
  }
};

QTEST_GUILESS_MAIN(ShortcutLabelsTest)
#include "shortcut_labels_test.moc"
