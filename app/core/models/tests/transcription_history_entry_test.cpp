/*
 * Checks the JSON form of the local dictation history and the shortened text shown for an entry.
 * One group of tests encodes entries and decodes them again, one fixes the exact keys and values
 * written, and two feed hand-made documents to the decoder, which must accept or refuse each as a
 * whole. The hand-made documents start from the valid element built by entryObject, so a row
 * states only what differs from it.
 */
#include "core/models/transcription_history_entry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using murmurine::core::decodeTranscriptionHistory;
using murmurine::core::encodeTranscriptionHistory;
using murmurine::core::historyPreview;
using murmurine::core::kHistoryPreviewLength;
using murmurine::core::TranscriptionHistoryEntry;

namespace {

// The same UUID as the upper-case text in entryObject; QUuid compares values, so letter case plays
// no part.
const QUuid kId = QUuid::fromString(u"6f9619ff-8b86-d011-b42d-00c04fc964ff");
const QDateTime kReferenceDate(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);

// An element written by hand: a valid entry's members, replaced or added to
// by `members`.
QJsonObject entryObject(const QJsonObject& members = {}) {
  QJsonObject object{
      {"id", "6F9619FF-8B86-D011-B42D-00C04FC964FF"}, {"text", "hello"}, {"timestamp", 0}, {"targetApp", "Editor"}};
  for (auto it = members.begin(); it != members.end(); ++it) object.insert(it.key(), it.value());
  return object;
}

// A history file of those elements, pretty-printed as another writer might.
QByteArray history(const QJsonArray& elements) { return QJsonDocument(elements).toJson(QJsonDocument::Indented); }
QByteArray element(const QJsonObject& members) { return history({entryObject(members)}); }

}  // namespace

class TranscriptionHistoryEntryTest : public QObject {
  Q_OBJECT

 private slots:
  void roundTripIsExactToTheMillisecond_data() {
    QTest::addColumn<QList<TranscriptionHistoryEntry>>("entries");
    // The current time brings a different millisecond fraction to each run, so the round trip is
    // not tied to one convenient value.
    const QDateTime now = QDateTime::currentDateTime();
    QTest::newRow("none") << QList<TranscriptionHistoryEntry>{};
    // The text holds a quote, a line break and a character outside the basic plane, all of which
    // must survive JSON escaping.
    QTest::newRow("every field") << QList<TranscriptionHistoryEntry>{
        {QUuid::createUuid(), "Grüße \U0001F600\n\"quoted\"", now, "Editor", "org.example.editor", 3.456}};
    QTest::newRow("optionals absent") << QList<TranscriptionHistoryEntry>{
        {QUuid::createUuid(), "", now.addMSecs(1), "Terminal", std::nullopt, std::nullopt}};
    // A time before 2001 is stored as a negative number. This one lies 366 days and 1 ms before
    // the reference, so about -31622400.001 seconds are written.
    QTest::newRow("before the reference date") << QList<TranscriptionHistoryEntry>{
        {QUuid::createUuid(), "old", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC), "A"}};
    QTest::newRow("far future") << QList<TranscriptionHistoryEntry>{
        {QUuid::createUuid(), "late", QDateTime(QDate(2999, 6, 30), QTime(12, 0, 0, 1), Qt::UTC), "A"}};
    // The duration 0.0 must come back as a present zero and not as an absent value.
    QTest::newRow("many, in order") << QList<TranscriptionHistoryEntry>{
        {QUuid::createUuid(), "3", now.addMSecs(-7), "A", "a", 0.0},
        {QUuid::createUuid(), "2", now.addSecs(-86400).addMSecs(-333), "B", std::nullopt, 1e-3},
        {QUuid::createUuid(), "1", now.addYears(-5), "C"}};
  }
  void roundTripIsExactToTheMillisecond() {
    QFETCH(QList<TranscriptionHistoryEntry>, entries);
    const QByteArray json = encodeTranscriptionHistory(entries);
    // Compact output has no line breaks of its own, and those inside a text are escaped, so no raw
    // one may appear.
    QVERIFY(!json.contains('\n'));
    const std::optional<QList<TranscriptionHistoryEntry>> decoded = decodeTranscriptionHistory(json);
    QVERIFY(decoded);
    QCOMPARE(decoded->size(), entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
      // Compared ahead of the whole entry because a failing QCOMPARE prints both numbers, while
      // the QVERIFY below only says that something differs.
      QCOMPARE((*decoded)[i].timestamp.toMSecsSinceEpoch(), entries[i].timestamp.toMSecsSinceEpoch());
      QVERIFY((*decoded)[i] == entries[i]);
    }
  }

  void encodesTheFileFormat() {
    const QList<TranscriptionHistoryEntry> entries{
        {kId, "hi", kReferenceDate.addMSecs(1500), "Editor", "org.example.editor", 2.5},
        {kId, "bare", kReferenceDate, "Editor"}};
    const QJsonArray array = QJsonDocument::fromJson(encodeTranscriptionHistory(entries)).array();
    QCOMPARE(array.size(), 2);
    const QJsonObject full = array[0].toObject();
    // QJsonObject returns its keys sorted, so the expected list is alphabetical. Comparing the
    // full list also catches an extra key.
    QCOMPARE(full.keys(),
             (QStringList{"durationSeconds", "id", "targetApp", "targetAppBundleID", "text", "timestamp"}));
    QCOMPARE(full["id"].toString(), "6F9619FF-8B86-D011-B42D-00C04FC964FF");
    QCOMPARE(full["timestamp"].toDouble(), 1.5);
    QCOMPARE(full["durationSeconds"].toDouble(), 2.5);
    QCOMPARE(full["targetAppBundleID"].toString(), "org.example.editor");
    const QJsonObject bare = array[1].toObject();
    QCOMPARE(bare.keys(), (QStringList{"id", "targetApp", "text", "timestamp"}));
    QVERIFY(bare["timestamp"].isDouble());
    QCOMPARE(bare["timestamp"].toDouble(), 0.0);
  }

  void decodesWhatOthersWrote_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QUuid>("id");
    QTest::addColumn<QDateTime>("timestamp");
    QTest::newRow("timestamp 0 is the reference date") << element({}) << kId << kReferenceDate;
    QTest::newRow("lower-case id") << element({{"id", "6f9619ff-8b86-d011-b42d-00c04fc964ff"}}) << kId
                                   << kReferenceDate;
    // QUuid::fromString returns the nil UUID for unreadable text too. This row makes sure a real
    // nil id is still accepted.
    QTest::newRow("nil id") << element({{"id", "00000000-0000-0000-0000-000000000000"}}) << QUuid() << kReferenceDate;
    // One day and a quarter second before the reference: -86400.25 s is -86400250 ms.
    QTest::newRow("negative timestamp") << element({{"timestamp", -86400.25}}) << kId
                                        << kReferenceDate.addMSecs(-86400250);
    QTest::newRow("nulls and unknown keys")
        << element({{"targetAppBundleID", QJsonValue::Null}, {"durationSeconds", QJsonValue::Null}, {"extra", 1}})
        << kId << kReferenceDate;
  }
  void decodesWhatOthersWrote() {
    QFETCH(QByteArray, json);
    QFETCH(QUuid, id);
    QFETCH(QDateTime, timestamp);
    const std::optional<QList<TranscriptionHistoryEntry>> decoded = decodeTranscriptionHistory(json);
    QVERIFY(decoded);
    QCOMPARE(decoded->size(), 1);
    const TranscriptionHistoryEntry& entry = decoded->first();
    QCOMPARE(entry.id, id);
    // QDateTime equality compares moments, so a decoded local time equals the expected UTC one.
    QCOMPARE(entry.timestamp, timestamp);
    QCOMPARE(entry.text, "hello");
    QCOMPARE(entry.targetApp, "Editor");
    QVERIFY(!entry.targetAppBundleID);
    QVERIFY(!entry.durationSeconds);
  }

  void refusesMalformedHistory_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("timestamp as text") << element({{"timestamp", "2024-03-01T10:00:00Z"}});
    // Such a value does not fit a 64-bit count of milliseconds and has to be refused before any
    // conversion.
    QTest::newRow("timestamp beyond any date") << element({{"timestamp", 1e300}});
    QTest::newRow("id not a UUID") << element({{"id", "not-a-uuid"}});
    // QUuid::fromString reads the braced form, so the decoder has to be stricter than Qt here.
    QTest::newRow("id in braces") << element({{"id", "{6F9619FF-8B86-D011-B42D-00C04FC964FF}"}});
    QTest::newRow("id without hyphens") << element({{"id", "6F9619FF8B86D011B42D00C04FC964FF"}});
    // The length of 36 is right and only the last character is wrong, so a length check alone
    // would let it through.
    QTest::newRow("id with a non-hex digit") << element({{"id", "6F9619FF-8B86-D011-B42D-00C04FC964FG"}});
    QTest::newRow("id a number") << element({{"id", 7}});
    QTest::newRow("text null") << element({{"text", QJsonValue::Null}});
    QTest::newRow("duration as text") << element({{"durationSeconds", "2.5"}});
    QTest::newRow("bundle id a number") << element({{"targetAppBundleID", 1}});
    QTest::newRow("snake_case key") << QByteArray(R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"a",
        "timestamp":0,"target_app":"Editor"}])");
    // The bad element is the third of four: neither the two before it nor the one after it may be
    // returned.
    QTest::newRow("one bad element among good ones")
        << history({entryObject(), entryObject(), entryObject({{"id", "x"}}), entryObject()});
    QTest::newRow("an object, not an array") << QJsonDocument(entryObject()).toJson();
    QTest::newRow("empty file") << QByteArray();
  }
  void refusesMalformedHistory() {
    QFETCH(QByteArray, json);
    QVERIFY(!decodeTranscriptionHistory(json));
  }

  void previewKeepsTheFrontOfLongTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("preview");
    const QString full(kHistoryPreviewLength, u'a');
    QTest::newRow("short") << "hello"
                           << "hello";
    QTest::newRow("exactly the limit") << full << full;
    // One character too many already costs the last one: 2001 characters become the first 2000 and
    // an ellipsis.
    QTest::newRow("one over") << full + u'b' << full + QChar(0x2026);
    QTest::newRow("3 MB") << QString(3'000'000, u'x') << QString(kHistoryPreviewLength, u'x') + QChar(0x2026);
    const QString emoji = QStringLiteral("\U0001F600");
    // The emoji takes two UTF-16 units, at indexes 1999 and 2000. A cut after 2000 units would
    // split it, so the preview keeps 1999 letters and the ellipsis.
    const QString split = QString(kHistoryPreviewLength - 1, u'a') + emoji + u'z';
    QTest::newRow("no half surrogate pair") << split << QString(kHistoryPreviewLength - 1, u'a') + QChar(0x2026);
  }
  void previewKeepsTheFrontOfLongTexts() {
    QFETCH(QString, text);
    QFETCH(QString, preview);
    QCOMPARE(historyPreview(text), preview);
  }
};

QTEST_GUILESS_MAIN(TranscriptionHistoryEntryTest)
#include "transcription_history_entry_test.moc"
