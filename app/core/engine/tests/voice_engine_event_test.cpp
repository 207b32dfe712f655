/*
 * Checks how decodeVoiceEvent turns the engine's C record into an optional VoiceEngineEvent. Each
 * test builds a VoiceEvent with the local record helper, decodes it and compares the kind and the
 * payload fields. The tables cover the text kinds with their fallbacks, the state numbers, and the
 * band limit; the remaining tests cover levels, kinds without payload, the capture number and
 * numbers that decode to nothing. No engine is created and the tests share no state, so they can
 * run in any order.
 */
#include "core/engine/voice_engine_event.h"

#include <QTest>
#include <cmath>
#include <cstring>
#include <limits>

using murmurine::core::decodeVoiceEvent;
using murmurine::core::VoiceEngineEvent;
using murmurine::core::VoiceEngineState;
using Kind = VoiceEngineEvent::Kind;

// Lets QTest carry the enums in its data columns, for addColumn and QFETCH.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(VoiceEngineState)

namespace {

// Everything not passed in is zero, including the capture number and the band count. The text is
// borrowed, so it must outlive the decoding; the callers pass literals.
VoiceEvent record(std::uint32_t kind, const char* text = nullptr, float value = 0) {
  VoiceEvent event{};
  event.kind = kind;
  event.text = text;
  event.value = value;
  return event;
}

}  // namespace

// QTest runs each private slot as a test, and a slot named like another plus _data supplies its
// rows. Column names must match the QFETCH names exactly, and the types must agree.
class VoiceEngineEventTest : public QObject {
  Q_OBJECT

 private slots:
  // The kinds are written as plain numbers, so renumbering a constant in the C header would not
  // silently move the expectation along. The fallback follows the payload: "[]" for lists, "{}"
  // for objects, a message for errors, and an empty text for transcriptions and deletions.
  void decodesTextKinds_data() {
    QTest::addColumn<uint>("number");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("defaultText");
    const struct {
      uint number;
      Kind kind;
      const char* defaultText;
    } rows[] = {
        {1, Kind::PartialTranscription, ""},
        {2, Kind::FinalTranscription, ""},
        {5, Kind::Error, "Unknown error"},
        {6, Kind::AssistantResponse, "{}"},
        {9, Kind::AuthSuccess, "{}"},
        {10, Kind::AuthFailure, "Authentication failed"},
        {11, Kind::ClaimsRefreshed, "{}"},
        {14, Kind::DictionaryLoaded, "[]"},
        {15, Kind::DictionaryEntryAdded, "{}"},
        {16, Kind::DictionaryEntryDeleted, ""},
        {17, Kind::DictionaryError, "Dictionary error"},
        {20, Kind::HistoryLoaded, "{}"},
        {21, Kind::HistoryError, "History error"},
        {22, Kind::PreferencesLoaded, "[]"},
        {23, Kind::PreferenceSaved, "{}"},
        {24, Kind::PreferenceDeleted, ""},
        {25, Kind::PreferenceToggled, "{}"},
        {26, Kind::PreferencesError, "Preferences error"},
        {27, Kind::ActionsLoaded, "[]"},
        {28, Kind::ActionsError, "Actions error"},
        {30, Kind::FeedbackError, "Feedback error"},
        {31, Kind::StatsLoaded, "{}"},
        {32, Kind::DailyStatsLoaded, "{}"},
        {33, Kind::StatsError, "Stats error"},
        {34, Kind::VocabLoaded, "[]"},
        {35, Kind::VocabEntryAdded, "{}"},
        {36, Kind::VocabEntryDeleted, ""},
        {37, Kind::VocabError, "Vocab error"},
    };
    for (const auto& row : rows) {
      QTest::addRow("kind %u", row.number) << row.number << row.kind << QString::fromUtf8(row.defaultText);
    }
  }
  void decodesTextKinds() {
    QFETCH(uint, number);
    QFETCH(Kind, kind);
    QFETCH(QString, defaultText);

    // The three escaped bytes are the UTF-8 form of the arrow, so they must come out as one
    // character. Decoding them as Latin-1 would give three.
    const std::optional<VoiceEngineEvent> withText = decodeVoiceEvent(record(number, "Grüße \xE2\x86\x92 ok", 2.0f));
    QVERIFY(withText);
    QCOMPARE(withText->kind, kind);
    QCOMPARE(withText->text, QStringLiteral("Grüße → ok"));

    // A null text pointer must give the fallback, for example "[]" for kind 14.
    const std::optional<VoiceEngineEvent> withoutText = decodeVoiceEvent(record(number));
    QVERIFY(withoutText);
    QCOMPARE(withoutText->kind, kind);
    QCOMPARE(withoutText->text, defaultText);
    // QString compares null and empty as equal, so the comparison above can't tell them apart for
    // rows whose fallback is "".
    QVERIFY(!withoutText->text.isNull());
  }

  void replacesIllFormedUtf8() {
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    // FF can't occur in UTF-8 and C3 lacks its second byte, so each becomes one U+FFFD while a and
    // b survive.
    const std::optional<VoiceEngineEvent> event = decodeVoiceEvent(record(VOICE_EVENT_ERROR,
                                                                          "a\xFF"
                                                                          "b\xC3"));
    QVERIFY(event);
    QCOMPARE(event->text, QStringLiteral("a\uFFFDb\uFFFD"));
  }

  // The value is cut toward zero and 0 to 3 name a state, so 2.9 gives 2, Processing, and 3.99
  // gives 3, Error. Whatever falls outside that range ends as Idle.
  void decodesStateNumbers_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<VoiceEngineState>("state");
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    QTest::newRow("0") << 0.0f << VoiceEngineState::Idle;
    QTest::newRow("1") << 1.0f << VoiceEngineState::Listening;
    QTest::newRow("2.0") << 2.0f << VoiceEngineState::Processing;
    QTest::newRow("2.9 truncates") << 2.9f << VoiceEngineState::Processing;
    QTest::newRow("3.99") << 3.99f << VoiceEngineState::Error;
    QTest::newRow("-0.5 truncates to 0") << -0.5f << VoiceEngineState::Idle;
    QTest::newRow("4") << 4.0f << VoiceEngineState::Idle;
    QTest::newRow("7.0") << 7.0f << VoiceEngineState::Idle;
    QTest::newRow("-1.0") << -1.0f << VoiceEngineState::Idle;
    // Converting NaN, an infinity or 1e30 to an integer is undefined in C++, so the range has to
    // be checked on the float, before the conversion.
    QTest::newRow("NaN") << nan << VoiceEngineState::Idle;
    QTest::newRow("infinity") << infinity << VoiceEngineState::Idle;
    QTest::newRow("-infinity") << -infinity << VoiceEngineState::Idle;
    QTest::newRow("1e30") << 1e30f << VoiceEngineState::Idle;
    QTest::newRow("-1e30") << -1e30f << VoiceEngineState::Idle;
  }
  void decodesStateNumbers() {
    QFETCH(float, value);
    QFETCH(VoiceEngineState, state);
    // The text "3" is a decoy: if the state were read from it, the row for 1 would give Error
    // instead of Listening.
    const std::optional<VoiceEngineEvent> event = decodeVoiceEvent(record(VOICE_EVENT_STATE_CHANGED, "3", value));
    QVERIFY(event);
    QCOMPARE(event->kind, Kind::StateChanged);
    QCOMPARE(event->state, state);
  }

  void keepsTheLevelUnchanged() {
    // 1.5 shows that a level above 1 is not clamped.
    for (const float level : {0.0f, 0.37f, 1.0f, 1.5f}) {
      const std::optional<VoiceEngineEvent> event = decodeVoiceEvent(record(VOICE_EVENT_AUDIO_LEVEL, nullptr, level));
      QVERIFY(event);
      QCOMPARE(event->kind, Kind::AudioLevel);
      QCOMPARE(event->level, level);
    }
  }

  void keepsAtMost24Bands_data() {
    QTest::addColumn<uint>("bandCount");
    QTest::addColumn<int>("expected");
    QTest::newRow("none") << 0u << 0;
    QTest::newRow("some") << 5u << 5;
    QTest::newRow("all 24") << 24u << 24;
    QTest::newRow("25") << 25u << 24;
    // Read as a signed 32-bit number this count is -1, so the limit must be applied while it is
    // still unsigned.
    QTest::newRow("huge") << 0xFFFFFFFFu << 24;
  }
  void keepsAtMost24Bands() {
    QFETCH(uint, bandCount);
    QFETCH(int, expected);
    VoiceEvent spectrum = record(VOICE_EVENT_AUDIO_SPECTRUM);
    // All bands are filled whatever the count says, so the row with 5 shows that the count decides
    // the size. The values 0.5, 1.5, 2.5 and so on differ, which exposes a shifted or repeated
    // band.
    for (int band = 0; band < VOICE_SPECTRUM_BANDS; ++band) spectrum.bands[band] = 0.5f + band;
    spectrum.band_count = bandCount;
    const std::optional<VoiceEngineEvent> event = decodeVoiceEvent(spectrum);
    QVERIFY(event);
    QCOMPARE(event->kind, Kind::AudioSpectrum);
    // A failed QCOMPARE leaves the test, so the loop below never indexes past the end of a short
    // list.
    QCOMPARE(event->bands.size(), expected);
    for (int band = 0; band < expected; ++band) QCOMPARE(event->bands[band], 0.5f + band);
  }

  void payloadFreeKindsIgnoreTheRecord_data() {
    QTest::addColumn<uint>("number");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("session expired") << 8u << Kind::AuthSessionExpired;
    QTest::newRow("logged out") << 12u << Kind::LoggedOut;
    QTest::newRow("feedback submitted") << 29u << Kind::FeedbackSubmitted;
  }
  void payloadFreeKindsIgnoreTheRecord() {
    QFETCH(uint, number);
    QFETCH(Kind, kind);
    // Every payload field is filled, and 2.0 would mean Processing as a state, so any field that
    // leaked through would differ from the defaults checked below.
    VoiceEvent busy = record(number, "text", 2.0f);
    busy.band_count = 24;
    busy.bands[0] = 1.0f;
    const std::optional<VoiceEngineEvent> event = decodeVoiceEvent(busy);
    QVERIFY(event);
    QCOMPARE(event->kind, kind);
    QVERIFY(event->text.isEmpty());
    QCOMPARE(event->state, VoiceEngineState::Idle);
    QCOMPARE(event->level, 0.0f);
    QVERIFY(event->bands.isEmpty());
  }

  void theCaptureIdentityIsKept() {
    for (std::uint32_t kind : {VOICE_EVENT_STATE_CHANGED, VOICE_EVENT_FINAL_TRANSCRIPTION, VOICE_EVENT_AUDIO_LEVEL,
                               VOICE_EVENT_AUTH_SESSION_EXPIRED}) {
      VoiceEvent event = record(kind, "x", 1);
      // Above 2147483647, the largest signed 32-bit value, so a detour through a signed int would
      // show.
      event.capture = 4000000000u;
      QCOMPARE(decodeVoiceEvent(event)->capture, 4000000000u);
    }
    // The helper leaves the capture at 0, and it must arrive as 0.
    QCOMPARE(decodeVoiceEvent(record(VOICE_EVENT_STATS_LOADED, "{}"))->capture, 0u);
  }

  // 7, 13, 18 and 19 are gaps among the handled numbers, and the rest lie above 37, the highest
  // one in the tables. Each must give an empty optional even with text and value filled in.
  void unhandledKindsDecodeToNothing() {
    for (const std::uint32_t kind : {7u, 13u, 18u, 19u, 38u, 39u, 40u, 41u, 42u, 1000u, 0xFFFFFFFFu}) {
      // The loop has no row names, so the message tells which kind failed.
      QVERIFY2(!decodeVoiceEvent(record(kind, "text", 1.0f)), qPrintable(QString::number(kind)));
    }
  }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc output included below
// defines the class's meta-object and must follow the complete class.
QTEST_GUILESS_MAIN(VoiceEngineEventTest)
#include "voice_engine_event_test.moc"
