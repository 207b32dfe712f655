/*
 * Checks which key and modifiers are pressed to paste under a given keyboard layout. Each table
 * row compiles a real keymap with xkbcommon, asks pasteKeystroke for one kind of paste with one
 * layout active, and compares the physical key codes. The rows cover layouts that type V in the
 * active group, in another group or not at all. A last test uses a tiny handwritten keymap to show
 * what happens when a needed key is missing.
 */
#include "platform/paste_keystroke.h"

#include <QTest>

#include "platform/key_characters.h"

using namespace murmurine::platform;

// Lets the enum be stored in a test table column and fetched back by type.
Q_DECLARE_METATYPE(PasteKeys)

namespace {

// X11 key codes of the evdev keymap (Xorg, Xvfb).
constexpr xkb_keycode_t kControlL = 37;
constexpr xkb_keycode_t kShiftL = 50;
constexpr xkb_keycode_t kInsert = 118;
constexpr xkb_keycode_t kV = 55;       // where QWERTY has V
constexpr xkb_keycode_t kPeriod = 60;  // where QWERTY has the full stop: Dvorak's V

// Both lists are separated by commas and matched by position: "ru,us" with ",dvorak" gives plain
// Russian and the Dvorak form of us. The names only point into the byte arrays, which outlive the
// call. A keymap that fails to compile comes back null, which the test checks.
XkbKeymapPtr compile(xkb_context* context, const QByteArray& layouts, const QByteArray& variants) {
  const xkb_rule_names names{"evdev", "pc105", layouts.constData(), variants.constData(), ""};
  return XkbKeymapPtr(xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

}  // namespace

class PasteKeystrokeTest : public QObject {
  Q_OBJECT

 private slots:
  void theKeyThatTypesThePasteCharacter_data() {
    QTest::addColumn<QByteArray>("layouts");
    QTest::addColumn<QByteArray>("variants");
    QTest::addColumn<uint>("activeLayout");
    QTest::addColumn<PasteKeys>("keys");
    QTest::addColumn<uint>("key");
    QTest::addColumn<QList<uint>>("modifiers");
    const QList<uint> control{kControlL};
    // The modifiers are compared as a list, so their order counts: Control comes before Shift.
    const QList<uint> controlShift{kControlL, kShiftL};
    const QList<uint> shift{kShiftL};
    QTest::newRow("us") << QByteArray("us") << QByteArray() << 0u << PasteKeys::ControlV << uint(kV) << control;
    QTest::newRow("de") << QByteArray("de") << QByteArray() << 0u << PasteKeys::ControlV << uint(kV) << control;
    QTest::newRow("fr (AZERTY)") << QByteArray("fr") << QByteArray() << 0u << PasteKeys::ControlV << uint(kV)
                                 << control;
    // The key has to follow the character and not the place: Dvorak types v on key 60, while key
    // 55 types something else there.
    QTest::newRow("us(dvorak)") << QByteArray("us") << QByteArray("dvorak") << 0u << PasteKeys::ControlV
                                << uint(kPeriod) << control;
    QTest::newRow("us(dvorak), a terminal")
        << QByteArray("us") << QByteArray("dvorak") << 0u << PasteKeys::ControlShiftV << uint(kPeriod) << controlShift;
    // The Russian group types no v, so the key comes from the second group, although that one is
    // not active.
    QTest::newRow("ru,us with Russian active")
        << QByteArray("ru,us") << QByteArray(",") << 0u << PasteKeys::ControlV << uint(kV) << control;
    QTest::newRow("ru,us with English active")
        << QByteArray("ru,us") << QByteArray(",") << 1u << PasteKeys::ControlV << uint(kV) << control;
    // Another group's V comes before the usual place.
    QTest::newRow("ru,us(dvorak) with Russian active")
        << QByteArray("ru,us") << QByteArray(",dvorak") << 0u << PasteKeys::ControlV << uint(kPeriod) << control;
    // Both groups type v, on key 60 in the first and key 55 in the second. The active group, index
    // 1, has to win over the one listed first.
    QTest::newRow("us(dvorak),us with QWERTY active")
        << QByteArray("us,us") << QByteArray("dvorak,") << 1u << PasteKeys::ControlV << uint(kV) << control;
    // No group types V: the key at its usual place.
    QTest::newRow("ru alone") << QByteArray("ru") << QByteArray() << 0u << PasteKeys::ControlV << uint(kV) << control;
    // The fallback concerns the V key alone; the modifiers stay those of a terminal paste.
    QTest::newRow("gr alone, a terminal")
        << QByteArray("gr") << QByteArray() << 0u << PasteKeys::ControlShiftV << uint(kV) << controlShift;
    // Insert is where it is in every layout.
    QTest::newRow("us, xterm") << QByteArray("us") << QByteArray() << 0u << PasteKeys::ShiftInsert << uint(kInsert)
                               << shift;
    QTest::newRow("ru, xterm") << QByteArray("ru") << QByteArray() << 0u << PasteKeys::ShiftInsert << uint(kInsert)
                               << shift;
  }
  void theKeyThatTypesThePasteCharacter() {
    QFETCH(QByteArray, layouts);
    QFETCH(QByteArray, variants);
    QFETCH(uint, activeLayout);
    QFETCH(PasteKeys, keys);
    QFETCH(uint, key);
    QFETCH(QList<uint>, modifiers);
    const XkbContextPtr context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    const XkbKeymapPtr keymap = compile(context.get(), layouts, variants);
    QVERIFY(keymap);
    // One comma means two layouts. Had xkbcommon dropped one, the rows about a second group would
    // test nothing.
    QCOMPARE(xkb_keymap_num_layouts(keymap.get()), xkb_layout_index_t(layouts.count(',') + 1));

    const std::optional<PasteKeystroke> keystroke = pasteKeystroke(keymap.get(), activeLayout, keys);
    QVERIFY(keystroke);
    QCOMPARE(keystroke->key, key);
    // Copied into a QList so that the type matches the column's.
    QCOMPARE(QList<uint>(keystroke->modifiers.begin(), keystroke->modifiers.end()), modifiers);
  }

  void aKeymapWithoutTheKeysGivesNone() {
    const XkbContextPtr context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    // Two keys: a Control and a V, no Shift and no Insert.
    const char* twoKeys = R"(xkb_keymap {
      xkb_keycodes { minimum = 8; maximum = 255; <LCTL> = 37; <AB04> = 55; };
      xkb_types { include "basic" };
      xkb_compat { include "basic" };
      xkb_symbols { key <LCTL> { [ Control_L ] }; key <AB04> { [ v, V ] }; };
    };)";
    const XkbKeymapPtr keymap(
        xkb_keymap_new_from_string(context.get(), twoKeys, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    QVERIFY(keymap);
    // Control and V are enough for this one, which shows that the keymap itself is usable and that
    // the empty results below come from the missing keys.
    QCOMPARE(pasteKeystroke(keymap.get(), 0, PasteKeys::ControlV), std::optional(PasteKeystroke{{37}, 55}));
    // A missing modifier gives no keystroke at all, not one without Shift, which would be a
    // different shortcut.
    QCOMPARE(pasteKeystroke(keymap.get(), 0, PasteKeys::ControlShiftV), std::nullopt);
    QCOMPARE(pasteKeystroke(keymap.get(), 0, PasteKeys::ShiftInsert), std::nullopt);
    QCOMPARE(pasteKeystroke(nullptr, 0, PasteKeys::ControlV), std::nullopt);
  }
};

QTEST_MAIN(PasteKeystrokeTest)
#include "paste_keystroke_test.moc"
