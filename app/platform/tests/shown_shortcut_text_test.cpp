// What the pages show for stored shortcut texts: the desktop's words for the
// modifiers and keys, the Fn role's key by its name, never a Mac symbol and
// never a key named twice.
#include "platform/shown_shortcut_text.h"

#include <QRegularExpression>
#include <QTest>

using murmurine::platform::shownShortcutText;

// Runs a table of stored shortcut strings through shownShortcutText and compares each result with
// the exact wording expected. Qt Test calls shown_data to build the rows and then shown once per
// row, which fetches the columns by the names they were added under. Two checks after the
// comparison hold for every row, whatever its text, so a new case needs only a new row.
class ShownShortcutTextTest : public QObject {
  Q_OBJECT

 private slots:
  void shown_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("fnRoleLabel");
    QTest::addColumn<QString>("shown");
    QTest::newRow("push-to-talk on the Fn role") << "Hold Fn"
                                                 << "Right Ctrl"
                                                 << "Hold Right Ctrl";
    QTest::newRow("double tap of the Fn role") << "fn fn"
                                               << "Right Ctrl"
                                               << "Double-tap Right Ctrl";
    QTest::newRow("double tap of AltGr") << "fn fn"
                                         << "AltGr"
                                         << "Double-tap AltGr";
    // Upper case is accepted like the lower case "fn fn", and the label is inserted as given, so a
    // role key such as F13 needs no special form.
    QTest::newRow("double tap of a function key") << "FN FN"
                                                  << "F13"
                                                  << "Double-tap F13";
    // The four symbols become Ctrl, Alt, Shift and Super in the order they are stored, and the key
    // follows after a last plus sign.
    QTest::newRow("every modifier in order") << "\u2303\u2325\u21E7\u2318K"
                                             << "Right Ctrl"
                                             << "Ctrl+Alt+Shift+Super+K";
    QTest::newRow("the engine's first-run toggle") << "\u2303\\"
                                                   << "Right Ctrl"
                                                   << "Ctrl+\\";
    QTest::newRow("the assistant's stored default") << "\u2325Space"
                                                    << "Right Ctrl"
                                                    << "Alt+Space";
    QTest::newRow("German umlaut") << "\u2303\u00D6"
                                   << "Right Ctrl"
                                   << "Ctrl+\u00D6";
    QTest::newRow("Russian letter") << "\u2303\u0424"
                                    << "Right Ctrl"
                                    << "Ctrl+\u0424";
    QTest::newRow("French digit place") << "\u21E7&"
                                        << "Right Ctrl"
                                        << "Shift+&";
    QTest::newRow("a function key alone") << "F5"
                                          << "Right Ctrl"
                                          << "F5";
    QTest::newRow("Return") << "\u2303\u21B5"
                            << "Right Ctrl"
                            << "Ctrl+Return";
    QTest::newRow("Tab") << "\u2325\u21E5"
                         << "Right Ctrl"
                         << "Alt+Tab";
    QTest::newRow("Backspace") << "\u2303\u232B"
                               << "Right Ctrl"
                               << "Ctrl+Backspace";
    QTest::newRow("an arrow") << "\u2325\u2190"
                              << "Right Ctrl"
                              << "Alt+Left";
    // With no key after the modifiers, the text must end at "Shift" and leave no trailing plus
    // sign.
    QTest::newRow("modifiers held while recording") << "\u2303\u21E7"
                                                    << "Right Ctrl"
                                                    << "Ctrl+Shift";
    // Only a whole "fn" stands for the role's key. Replacing the first two letters here would give
    // "Ctrl+Alt+Right Ctrlord".
    QTest::newRow("a key whose name starts with fn") << "\u2303\u2325Fnord"
                                                     << "Right Ctrl"
                                                     << "Ctrl+Alt+Fnord";
    // Text that is no shortcut comes back unchanged, ellipsis included.
    QTest::newRow("the recording prompt") << "Press keys\u2026"
                                          << "Right Ctrl"
                                          << "Press keys\u2026";
    QTest::newRow("nothing") << ""
                             << "Right Ctrl"
                             << "";
  }
  void shown() {
    QFETCH(QString, stored);
    QFETCH(QString, fnRoleLabel);
    QFETCH(QString, shown);
    const QString text = shownShortcutText(stored, fnRoleLabel);
    QCOMPARE(text, shown);
    // A character class, so one of the four symbols anywhere is enough to fail. Being static, it
    // is built once for all rows.
    static const QRegularExpression macSymbols(QStringLiteral("[\u2303\u2325\u21E7\u2318]"));
    QVERIFY2(!text.contains(macSymbols), qPrintable(text));
    // Zero is allowed because most rows never mention the role's key. "Double-tap Right Ctrl"
    // counts one; naming both taps would count two and fail.
    QVERIFY2(text.count(fnRoleLabel) <= 1, qPrintable(text));
  }
};

// The guiless main creates only a core application, so this test runs without a display.
QTEST_GUILESS_MAIN(ShownShortcutTextTest)
#include "shown_shortcut_text_test.moc"
