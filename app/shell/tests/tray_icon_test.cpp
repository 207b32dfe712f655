// The tray icon shows on a light panel and on a dark one alike.
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "screenshot_pixels.h"

class TrayIconTest : public QObject {
  Q_OBJECT

 private slots:
  void showsOnEveryPanel_data() {
    QTest::addColumn<QColor>("panel");
    QTest::newRow("light") << QColor(0xF6, 0xF5, 0xF4);
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("dark") << QColor(0x24, 0x24, 0x24);
    QTest::newRow("black") << QColor(Qt::black);
  }
  // Drawn at the tray's size, some of its pixels stand out from the panel by
  // 3:1 at least, as graphics that carry meaning should.
  void showsOnEveryPanel() {
    QFETCH(QColor, panel);
    const QIcon icon(QStringLiteral(":/murmurine/icons/menu-bar-icon.svg"));
    QVERIFY(!icon.isNull());
    QImage image(22, 22, QImage::Format_RGB32);
    image.fill(panel);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    painter.end();
    const double contrast = murmurine::testing::textContrast(image, image.rect());
    QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
  }
};

QTEST_MAIN(TrayIconTest)
#include "tray_icon_test.moc"
