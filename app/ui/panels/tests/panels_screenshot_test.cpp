/*
 * Puts the recording pill, the assistant card and the error toast on a real X11 screen in several
 * states, saves pictures of them and checks the pixels. The test functions drive an overlay
 * through its model or its show calls, then call save(), which waits for the panel to settle,
 * grabs the screen around it and verifies the colours. initTestCase() has to succeed first: it
 * opens the light window that save() expects behind the panels and selects the dark theme. The
 * light-scheme test changes that shared theme and puts it back when it returns.
 */
#include <QDir>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "panel_test_fixture.h"
#include "screenshot_pixels.h"
#include "ui/panels/assistant_overlay.h"
#include "ui/panels/error_toast_overlay.h"
#include "ui/panels/recording_overlay.h"
#include "ui/theme/theme_manager.h"

using namespace murmurine::ui;
using namespace murmurine::testing;
using murmurine::core::AssistantResponse;

// Lets an answer travel as a column of test data through addColumn and QFETCH. The macro has to
// stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(AssistantResponse)

namespace {

// Milliseconds, and only an upper limit: the waits end as soon as their condition holds.
constexpr int kTimeout = 20000;
// Pixels of background grabbed on each side of a panel. save() samples the pixel at (2, 2), so the
// margin must stay wider than that.
constexpr int kMargin = 8;

// Band levels as a voice gives them: strong low bands falling off.
QList<float> voiceBands() {
  QList<float> bands;
  // Band 0 gives 0.9 and band 2 gives 0.9 - 0.14 + 0.16 = 0.92; band 15 would be 0.9 - 1.05 =
  // -0.15, so from there on the floor of 0.05 holds.
  for (int band = 0; band < 24; ++band) bands.append(qMax(0.05f, 0.9f - band * 0.07f + (band % 3) * 0.08f));
  return bands;
}

int colourCount(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  return int(colours.size());
}

}  // namespace

// The panels as the screen shows them (composited over another
// application's window), saved with the test output for people to look at
// and checked for real content.
class PanelsScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A skip or a failure in initTestCase() keeps all the other test functions from running, so
    // they can rely on the display and the focus window.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 display of the test session");
    QVERIFY(QDir().mkpath(QStringLiteral(MURMURINE_SCREENSHOT_DIR)));
    QVERIFY2(holder_.open(), "the focus window never became active");
    ThemeManager::shared().setAppearanceMode(AppearanceMode::Dark);
    ThemeManager::shared().applyAppearance();
  }

  void pill() {
    RecordingOverlay overlay(qmlEngine_);
    overlay.showPill();
    overlay.pillModel()->setAudioLevel(0.6f);
    overlay.pillModel()->setSpectrumData(voiceBands());
    save(overlay.panel(), "pill-listening");

    overlay.pillModel()->setPartialText(
        QStringLiteral("please send the quarterly report to the whole team before the meeting on Friday"));
    save(overlay.panel(), "pill-listening-text");

    overlay.setPillProcessing();
    // The state changes on a later turn of the event loop. Without the wait below, the picture
    // could still show the listening pill.
    QTRY_COMPARE(overlay.pillModel()->state(), RecordingPillModel::Processing);
    save(overlay.panel(), "pill-processing");
  }

  void assistant() {
    AssistantOverlay overlay(qmlEngine_);
    overlay.showListening();
    overlay.model()->setPartialText(QStringLiteral("what time is my next meeting"));
    overlay.model()->setAudioLevel(0.4f);
    overlay.model()->setSpectrumData(voiceBands());
    save(overlay.panel(), "assistant-listening");

    overlay.showProcessing();
    QTRY_COMPARE(overlay.model()->stateCase(), AssistantOverlayModel::Processing);
    save(overlay.panel(), "assistant-processing");
  }

  void assistantAnswer_data() {
    QTest::addColumn<AssistantResponse>("answer");
    QTest::addColumn<QString>("file");
    QTest::newRow("inject") << injectAnswer() << "assistant-answer-inject";
    QTest::newRow("preference") << preferenceAnswer() << "assistant-answer-preference";
    // Bold, italics, code, a link, strikethrough and raw HTML in one answer. No check compares the
    // rendering; the saved picture is there to be looked at.
    QTest::newRow("display") << displayAnswer(QStringLiteral(
                                    "Your next meeting is **Design review** at *4 pm* in `Room 2`.\n"
                                    "Agenda: [project page](https://example.com/review) and ~~budget~~.\n"
                                    "<b>raw markup</b> stays text."))
                             << "assistant-answer-display";
    // The members left out of the braces take their defaults, so this row shows the card with
    // nothing but the first field to go on.
    QTest::newRow("other intent without text")
        << AssistantResponse{"open_app", std::nullopt} << "assistant-answer-other";
  }
  void assistantAnswer() {
    QFETCH(AssistantResponse, answer);
    QFETCH(QString, file);
    AssistantOverlay overlay(qmlEngine_);
    overlay.showListening();
    overlay.showResult(
        answer, [] {}, [](const QString&) {});
    QTRY_VERIFY_WITH_TIMEOUT(overlay.dismissMonitorsArmed(), kTimeout);
    // The fitting height is rounded up and then raised to at least 120: 83.4 becomes 84 and then
    // 120, while 150.2 becomes 151. It is read only after the answer has arrived, as the listening
    // view has another size.
    const QRect target = expectedTopCenter(QSize(444, qMax(120, qCeil(overlay.panel()->fittingSize().height()))), 16);
    QTRY_COMPARE_WITH_TIMEOUT(holder_.display.geometry(windowOf(overlay.panel())), target, kTimeout);
    save(overlay.panel(), file.toLatin1());
  }

  // The panels keep their dark translucent plate in the light scheme too, so
  // their text stays light: 4.5:1 at least over the light window behind.
  void textContrastInTheLightScheme_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QByteArray>("textItem");
    QTest::newRow("a long answer") << true << QByteArray("displayText");
    QTest::newRow("the answer's headline") << true << QByteArray("headline");
    QTest::newRow("the toast") << false << QByteArray("message");
  }
  void textContrastInTheLightScheme() {
    QFETCH(bool, answer);
    QFETCH(QByteArray, textItem);
    ThemeManager::shared().setAppearanceMode(AppearanceMode::Light);
    ThemeManager::shared().applyAppearance();
    // The check macros return from the function when they fail. The guard runs on those paths too,
    // so the later tests still start in the dark theme.
    const auto restoreDark = qScopeGuard([] {
      ThemeManager::shared().setAppearanceMode(AppearanceMode::Dark);
      ThemeManager::shared().applyAppearance();
    });
    AssistantOverlay overlay(qmlEngine_);
    ErrorToastOverlay toast(qmlEngine_);
    FloatingPanel* panel = nullptr;
    if (answer) {
      QString text;
      // Twelve times 65 characters, 780 in all, to give the answer many lines of text to measure.
      for (int i = 0; i < 12; ++i)
        text += QStringLiteral("Your afternoon has the design review, then a call with the team. ");
      overlay.showListening();
      overlay.showResult(
          displayAnswer(text), [] {}, [](const QString&) {});
      QTRY_VERIFY_WITH_TIMEOUT(overlay.dismissMonitorsArmed(), kTimeout);
      panel = overlay.panel();
    } else {
      toast.showErrorToast(QStringLiteral("Network error: Could not resolve host"));
      panel = toast.panel();
    }
    QImage image;
    QRect area;
    save(panel, "light-" + textItem, &image, &area);
    QQuickItem* text = nullptr;
    for (QQuickItem* item : viewItems(panel)) {
      // Hidden or zero-width items of the same name are passed over, since they have no pixels to
      // measure.
      if (item->objectName() == QLatin1String(textItem) && item->isVisible() && item->width() > 0) text = item;
    }
    QVERIFY(text);
    // The item's place is known in screen coordinates, but the image starts at the grabbed area's
    // corner. With the text at x = 700 and the area at x = 690, the text begins at column 10 of
    // the image.
    const QPointF topLeft = text->mapToGlobal(QPointF(0, 0));
    const QRect textArea =
        QRect(topLeft.toPoint(), QSize(qCeil(text->width()), qCeil(text->height()))).translated(-area.topLeft());
    const double contrast = textContrast(image, textArea);
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
  }

  void toast_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("file");
    QTest::newRow("short") << "Microphone busy"
                           << "toast-short";
    QTest::newRow("network") << "Network error: Could not resolve host"
                             << "toast-network";
  }
  void toast() {
    QFETCH(QString, raw);
    QFETCH(QString, file);
    ErrorToastOverlay toast(qmlEngine_);
    toast.showErrorToast(raw);
    save(toast.panel(), file.toLatin1());
  }

 private:
  // Waits until the panel is fully shown and has drawn its latest state,
  // then saves the screen around it and checks that it shows something.
  // The saved image and the screen area it shows go to `shown` and `area`
  // when given.
  void save(FloatingPanel* panel, const QByteArray& name, QImage* shown = nullptr, QRect* area = nullptr) {
    QVERIFY(panel);
    QTRY_COMPARE_WITH_TIMEOUT(panel->opacity(), 1.0, kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(holder_.display.isViewable(windowOf(panel)), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(contentSettled(panel), kTimeout);
    // Frames after the last change: the bars and fades have run their course.
    QSignalSpy frames(panel, &QQuickWindow::frameSwapped);
    // Each round asks for a repaint and waits until it has been swapped to the screen, so at least
    // ten frames pass. The comparison is >= because an animation may swap frames of its own in
    // between.
    for (int frame = 1; frame <= 10; ++frame) {
      panel->update();
      QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= frame, kTimeout);
    }

    const QRect grabbed = holder_.display.geometry(windowOf(panel)).adjusted(-kMargin, -kMargin, kMargin, kMargin);
    // Window 0 stands for the whole screen, so the grab holds the composited result, including
    // what shines through the panel, and not just the panel's own buffer.
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, grabbed.x(), grabbed.y(), grabbed.width(), grabbed.height())
                             .toImage();
    QVERIFY(image.save(QDir(QStringLiteral(MURMURINE_SCREENSHOT_DIR)).filePath(name + ".png")));
    if (shown) *shown = image;
    if (area) *area = grabbed;

    // The holder's light grey shows around the panel, the panel's dark
    // plate across its middle, and far more than a handful of colours.
    QCOMPARE(QColor(image.pixel(2, 2)), QColor(0xE8, 0xE8, 0xEC));
    // The backdrop alone has a grey value of 232, so a row without the panel's plate cannot come
    // below 60.
    int darkest = 255;
    for (int x = 0; x < image.width(); ++x) darkest = qMin(darkest, qGray(image.pixel(x, image.height() / 2)));
    QVERIFY2(darkest < 60, qPrintable(name + ": " + QByteArray::number(darkest)));
    QVERIFY2(colourCount(image) > 40, qPrintable(name + ": " + QByteArray::number(colourCount(image))));
  }

  // Opened once in initTestCase() and kept until the test object is destroyed, so it lies behind
  // the panels of all tests.
  FocusHolder holder_;
  QQmlEngine qmlEngine_;  // the application's one engine, as the owner hands it to the controllers
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(PanelsScreenshotTest)
#include "panels_screenshot_test.moc"
