/*
 * Runs colorFromHex over a table of texts and compares the result's 8-bit channels, alpha
 * included, and its colour spec. Texts that do not come to six or eight characters, or that start
 * with no hex digit, are expected to give opaque black.
 */
#include "ui/theme/color_hex.h"

#include <QTest>

using murmurine::ui::colorFromHex;

class ColorHexTest : public QObject {
  Q_OBJECT

 private slots:
  void parsesHexTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");
    const QColor black(0, 0, 0);
    QTest::newRow("with number sign") << "#FF0000" << QColor(255, 0, 0);
    QTest::newRow("bare") << "FF0000" << QColor(255, 0, 0);
    QTest::newRow("lower case, blanks around") << "  ff0000 " << QColor(255, 0, 0);
    QTest::newRow("every channel") << "0088FF" << QColor(0x00, 0x88, 0xFF);
    QTest::newRow("AARRGGBB") << "80FF0000" << QColor(255, 0, 0, 128);
    // Eight characters read as AARRGGBB, so the leading 0x becomes alpha 0 before FF0000.
    QTest::newRow("0x prefix counts as length") << "0xFF0000" << QColor(255, 0, 0, 0);
    QTest::newRow("blank inside") << "FF 0000" << black;
    QTest::newRow("three digits") << "FFF" << black;
    QTest::newRow("empty") << "" << black;
    QTest::newRow("seven digits") << "1234567" << black;
    QTest::newRow("nothing readable") << "GG0000" << black;
    QTest::newRow("stops at a non-hex digit") << "12345G" << QColor(0x01, 0x23, 0x45);
    QTest::newRow("only punctuation") << "#!?" << black;
    // Without the outer signs, FF-000 has six characters; reading stops at the dash with 0xFF,
    // which is pure blue.
    QTest::newRow("inner punctuation ends the number") << "#FF-000#" << QColor(0, 0, 0xFF);
  }
  void parsesHexTexts() {
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    const QColor color = colorFromHex(text);
    QCOMPARE(color.rgba(), expected.rgba());
    QCOMPARE(color.spec(), QColor::Rgb);
  }
};

QTEST_GUILESS_MAIN(ColorHexTest)
#include "color_hex_test.moc"
