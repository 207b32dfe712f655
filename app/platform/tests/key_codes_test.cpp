/*
 * Checks the mapping between X11 key codes and the program's own key codes, in both directions,
 * and the modifier flag of a key. A table pins known keys by number, and a sweep over the X11
 * range then shows that the two functions are inverses of each other.
 */
#include "platform/key_codes.h"

#include <QTest>

using namespace murmurine::platform;

class KeyCodesTest : public QObject {
  Q_OBJECT

 private slots:
  // X11 key codes of a keyboard with the evdev key map (Xorg, Xvfb).
  void keysByPlace_data() {
    QTest::addColumn<int>("x11KeyCode");
    QTest::addColumn<int>("keyCode");
    // Code 0 is a real key, so "no such key" has to be an empty optional and not zero.
    QTest::newRow("A") << 38 << 0;
    QTest::newRow("V") << 55 << int(key::kV);
    QTest::newRow("Space") << 65 << int(key::kSpace);
    QTest::newRow("Escape") << 9 << int(key::kEscape);
    QTest::newRow("Return") << 36 << 36;
    QTest::newRow("Left Control") << 37 << int(key::kControl);
    QTest::newRow("Right Control") << 105 << int(key::kRightControl);
    QTest::newRow("Left Super") << 133 << int(key::kCommand);
    QTest::newRow("F1") << 67 << 122;
    QTest::newRow("Up") << 111 << 126;
  }
  void keysByPlace() {
    QFETCH(int, x11KeyCode);
    QFETCH(int, keyCode);
    QCOMPARE(keyCodeFromX11(x11KeyCode), std::optional<quint16>(keyCode));
    QCOMPARE(x11KeyCodeFromKeyCode(keyCode), std::optional<int>(x11KeyCode));
  }

  void everyPlaceHasOneCodeBothWays() {
    QSet<quint16> seen;
    // X11 key codes run from 8 to 255.
    for (int x11KeyCode = 8; x11KeyCode < 256; ++x11KeyCode) {
      const std::optional<quint16> keyCode = keyCodeFromX11(x11KeyCode);
      if (!keyCode) continue;
      // Two X11 codes sharing one key code would leave the way back ambiguous.
      QVERIFY2(!seen.contains(*keyCode), qPrintable(QString::number(*keyCode)));
      seen.insert(*keyCode);
      QCOMPARE(x11KeyCodeFromKeyCode(*keyCode), x11KeyCode);
    }
    // Without this, a mapping that knows no keys would pass the loop untested.
    QVERIFY(seen.size() > 100);
    QCOMPARE(keyCodeFromX11(0), std::nullopt);
    QCOMPARE(x11KeyCodeFromKeyCode(key::kFunction), std::nullopt);  // no key of its own
  }

  void modifierFlags() {
    QCOMPARE(modifierFlagOfKey(key::kRightShift), modifier::kShift);
    QCOMPARE(modifierFlagOfKey(key::kRightOption), modifier::kOption);
    QCOMPARE(modifierFlagOfKey(key::kRightCommand), modifier::kCommand);
    QCOMPARE(modifierFlagOfKey(key::kFunction), modifier::kFunction);
    // Caps Lock counts as no modifier here, just like Space.
    QCOMPARE(modifierFlagOfKey(key::kCapsLock), quint64(0));
    QCOMPARE(modifierFlagOfKey(key::kSpace), quint64(0));
  }
};

QTEST_MAIN(KeyCodesTest)
#include "key_codes_test.moc"
