#include "ui/symbols/symbols.h"

#include <QFontInfo>
#include <QRawFont>
#include <QTest>

using murmurine::ui::Symbols;

class SymbolsTest : public QObject {
  Q_OBJECT

 private slots:
  // Every symbol of the table is drawn by the installed icon font, so no view
  // shows an empty box.
  void everySymbolHasAGlyphInTheIconFont() {
    QFont font(Symbols::fontFamily());
    QCOMPARE(QFontInfo(font).family(), Symbols::fontFamily());
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY(raw.isValid());
    const QList<QString> names = Symbols::names();
    QVERIFY(names.size() > 90);
    for (const QString& name : names) {
      const char32_t point = Symbols::codepoint(name);
      QVERIFY2(raw.supportsCharacter(point), qPrintable(name));
      QCOMPARE(Symbols::glyph(name), QString::fromUcs4(&point, 1));
    }
  }

  // The names the shared controls and the empty states of the pages use.
  void knowsTheKitsSymbols_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"lock.fill", "chevron.down", "xmark", "checkmark", "doc.on.doc", "exclamationmark.bubble",
                             "text.cursor", "gearshape.fill", "sparkles", "checkmark.circle.fill",
                             "exclamationmark.triangle.fill", "mic.fill", "clock", "square.grid.2x2.fill"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }
  void knowsTheKitsSymbols() {
    QFETCH(QString, name);
    QVERIFY(Symbols::codepoint(name) != 0);
  }

  void unknownNamesGiveNoGlyph() {
    QTest::ignoreMessage(QtWarningMsg, R"(Symbols: no glyph for "no.such.symbol")");
    QCOMPARE(Symbols::glyph(QStringLiteral("no.such.symbol")), QString());
    QCOMPARE(Symbols::glyph(QStringLiteral("no.such.symbol")), QString());  // warned once
    QCOMPARE(Symbols::glyph(QString()), QString());
  }
};

QTEST_MAIN(SymbolsTest)
#include "symbols_test.moc"
