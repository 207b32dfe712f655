/*
 * Checks how the stored user default picks a style, that the cues of the audible styles load, that
 * a style lacking one file stays silent, and that a cue can really be heard on the default output.
 * The two playback tests control a PulseAudio server through the pactl and parec programs and are
 * skipped unless MURMURINE_TEST_VIRTUAL_MIC is set. Loading and playing finish some time after the
 * call, so the tests poll with a limit of 10 seconds. They share one settings file in a temporary
 * folder, from which the style test removes its key again.
 */
#include "core/services/sound_manager.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using murmurine::core::SoundManager;
using murmurine::core::SoundStyle;

namespace {

const QList<SoundStyle> kAudibleStyles{SoundStyle::Mellow, SoundStyle::Resonant, SoundStyle::Warm};

// The loudest sample of 16-bit little-endian audio.
int peak(const QByteArray& pcm) {
  int loudest = 0;
  // An odd last byte is half a sample and is left out.
  for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) {
    // The low byte comes first. The cast to qint16 restores the sign, and widening to int before
    // qAbs leaves room for the lowest sample: the bytes 00 80 make 0x8000, which is -32768 and
    // counts as 32768.
    loudest = qMax(loudest, qAbs(int(qint16(quint8(pcm[i]) | (quint8(pcm[i + 1]) << 8)))));
  }
  return loudest;
}

// What a PulseAudio sink plays, heard on its monitor.
class SinkListener {
 public:
  explicit SinkListener(const QString& sink) {
    // The raw signed 16-bit little-endian format is what peak() reads.
    recorder_.start("parec", {"-d", sink + ".monitor", "--raw", "--format=s16le", "--rate=16000", "--channels=1",
                              "--latency-msec=20"});
  }
  ~SinkListener() {
    recorder_.terminate();
    recorder_.waitForFinished();
  }
  bool started() { return recorder_.waitForStarted(); }
  // Returns what has arrived since the last call without waiting for more, so the event loop must
  // run between calls.
  QByteArray take() { return recorder_.readAllStandardOutput(); }

 private:
  QProcess recorder_;
};

// Runs pactl to its end and returns what it printed; the text is empty when the program could not
// start.
QString pactl(const QStringList& arguments) {
  QProcess process;
  process.start("pactl", arguments);
  process.waitForFinished();
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

}  // namespace

class SoundManagerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(settingsFolder_.isValid()); }

  void everyCueLoads() {
    SoundManager sounds(settings_);
    for (const SoundStyle style : kAudibleStyles) {
      QTRY_VERIFY2_WITH_TIMEOUT(sounds.isReady(style), qPrintable(rawValue(style)), 10000);
    }
    QVERIFY(!sounds.isReady(SoundStyle::None));
  }

  void styleFromTheUserDefault_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<SoundStyle>("expected");
    QTest::newRow("missing") << QVariant() << SoundStyle::Mellow;
    QTest::newRow("a capital letter names no style") << QVariant("Warm") << SoundStyle::Mellow;
    QTest::newRow("resonant") << QVariant("resonant") << SoundStyle::Resonant;
    QTest::newRow("none") << QVariant("none") << SoundStyle::None;
  }
  void styleFromTheUserDefault() {
    QFETCH(QVariant, stored);
    QFETCH(SoundStyle, expected);
    // Removed first, so that the "missing" row, whose invalid QVariant is not written, really
    // finds no value.
    settings_.remove(SoundManager::kStyleKey.toString());
    if (stored.isValid()) settings_.setValue(SoundManager::kStyleKey.toString(), stored);
    QCOMPARE(SoundManager(settings_).selectedStyle(), expected);
    settings_.remove(SoundManager::kStyleKey.toString());
  }

  void aStyleMissingOneFileIsSilent_andTheOthersAreNot() {
    QTemporaryDir folder;
    for (const QString& name : QDir(SoundManager::kCueFolder.toString()).entryList()) {
      if (name != QLatin1String("resonant_stop.wav")) {
        QVERIFY(QFile::copy(SoundManager::kCueFolder.toString() + '/' + name, folder.filePath(name)));
      }
    }
    SoundManager sounds(settings_, folder.path());
    QTRY_VERIFY_WITH_TIMEOUT(sounds.isReady(SoundStyle::Mellow) && sounds.isReady(SoundStyle::Warm), 10000);
    // Checked only once the other two styles are ready, so that it does not pass merely because
    // nothing has loaded yet.
    QVERIFY(!sounds.isReady(SoundStyle::Resonant));
    sounds.setSelectedStyle(SoundStyle::Resonant);
    sounds.playStartCue();  // nothing to play, nothing breaks
    sounds.previewCue(SoundStyle::None);
  }

  void aCuePlaysIntoTheDefaultSink() {
    if (qEnvironmentVariableIsEmpty("MURMURINE_TEST_VIRTUAL_MIC")) QSKIP("needs the test session's PulseAudio");
    SoundManager sounds(settings_);
    QTRY_VERIFY_WITH_TIMEOUT(sounds.isReady(SoundStyle::Warm), 10000);

    // The monitor of the test session's default sink, "speakers", hears what
    // is played into it.
    SinkListener speakers(QStringLiteral("speakers"));
    QVERIFY(speakers.started());
    QTest::qWait(400);
    // Holds the sink's sound without the cue, and empties the recorder so that this part is not
    // counted as heard later.
    const QByteArray before = speakers.take();
    sounds.previewCue(SoundStyle::Warm);
    // The monitor's data comes late and in bursts: listen until it is heard.
    QByteArray heard;
    // The macro evaluates this again and again. Each turn only appends to `heard`, so the peak can
    // never fall.
    QTRY_VERIFY_WITH_TIMEOUT(peak(heard += speakers.take()) > 4000, 10000);
    QVERIFY2(peak(before) < 300, qPrintable(QString::number(peak(before))));
  }

  void aCueFollowsTheDefaultSinkWhenItIsNotTheFirst() {
    if (qEnvironmentVariableIsEmpty("MURMURINE_TEST_VIRTUAL_MIC")) QSKIP("needs the test session's PulseAudio");
    SoundManager sounds(settings_);
    QTRY_VERIFY_WITH_TIMEOUT(sounds.isReady(SoundStyle::Warm), 10000);

    // A headset comes after the speakers and the user makes it the default
    // while the program runs.
    const QString module = pactl({"load-module", "module-null-sink", "sink_name=headset"});
    QVERIFY(!module.isEmpty());
    // Runs on each way out, also when a check fails and returns early. The listener below is
    // declared later and so is destroyed first, which ends its recording before the sink goes.
    const auto restore = qScopeGuard([&] {
      pactl({"set-default-sink", "speakers"});
      pactl({"unload-module", module});
    });
    pactl({"set-default-sink", "headset"});
    // Qt learns of the new default through its event loop, so the cue must wait until this process
    // sees it.
    QTRY_COMPARE_WITH_TIMEOUT(QMediaDevices::defaultAudioOutput().id(), QByteArray("headset"), 10000);

    SinkListener headset(QStringLiteral("headset"));
    QVERIFY(headset.started());
    sounds.previewCue(SoundStyle::Warm);
    QByteArray heard;
    QTRY_VERIFY_WITH_TIMEOUT(peak(heard += headset.take()) > 4000, 10000);
    QCOMPARE(sounds.output().id(), QByteArray("headset"));
  }

 private:
  // Declared before settings_, which takes its path from it, and so destroyed after it, when the
  // settings no longer need the folder.
  QTemporaryDir settingsFolder_;
  QSettings settings_{settingsFolder_.filePath("defaults.ini"), QSettings::IniFormat};
};

QTEST_MAIN(SoundManagerTest)
#include "sound_manager_test.moc"
