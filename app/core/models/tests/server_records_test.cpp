/*
 * Checks the decoders that turn server JSON into typed records. Each row of decodes_data pairs a
 * document with a predicate that already holds the decoder and the expected outcome, so one short
 * test body serves records of different types. Further tests pin how the date text of a daily
 * point becomes the start of a local day, and that two record types expose their fields as
 * properties. Two of the tests change process-wide state, the default locale and the TZ variable,
 * so the order of setting, parsing and restoring matters there.
 */
#include <QTest>
#include <functional>

#include "core/models/action_records.h"
#include "core/models/dictionary_records.h"
#include "core/models/preference_records.h"
#include "core/models/server_history_records.h"
#include "core/models/stats_records.h"

using namespace murmurine::core;

namespace {

// Whether a document decodes to the expected record.
using DecodesTo = std::function<bool(const QByteArray&)>;

// Binds a decoder and its expected record into one predicate. That hides the record type, so rows
// for different records fit the same column. Both are captured by value, because the predicate
// runs later in decodes(), when the temporaries of the row are gone.
template <typename Record>
DecodesTo decodesTo(std::optional<Record> (*decode)(const QByteArray&), const Record& expected) {
  return [decode, expected](const QByteArray& json) {
    const std::optional<Record> decoded = decode(json);
    // The optional is tested first, since an empty one must not be dereferenced; a refused
    // document therefore counts as a mismatch.
    return decoded && *decoded == expected;
  };
}

// The counterpart for refusals, which holds only when the decoder returns an empty optional. It
// cannot tell why a document was refused, so a row means most when its document has a single
// defect.
template <typename Record>
DecodesTo fails(std::optional<Record> (*decode)(const QByteArray&)) {
  return [decode](const QByteArray& json) { return !decode(json); };
}

// The failing stats rows copy this document and replace one fragment. The fragment must match this
// literal byte for byte, spaces included; otherwise replace() changes nothing and the row tests
// the valid document.
const QByteArray kStats = R"({"period":"week","total_sessions":9,"dictation_sessions":7,"assistant_requests":2,
    "dictation_seconds":12,"words_dictated":340,"time_saved_seconds":95.5,"money_saved":4.25})";

}  // namespace

// Column values travel through Qt's meta-type system. The macro specializes a Qt template, so it
// has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(DecodesTo)

class ServerRecordsTest : public QObject {
  Q_OBJECT

 private slots:
  void decodes_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<DecodesTo>("check");

    // The JSON says 12 and the record 12.0: a whole number must do for a real field.
    QTest::newRow("stats, whole seconds as real")
        << kStats << decodesTo(decodeStatsData, StatsData{"week", 9, 7, 2, 12.0, 340, 95.5, 4.25});
    // A count has to be whole, so 3.5 is refused rather than rounded or cut to 3.
    QTest::newRow("stats, sessions 3.5") << QByteArray(kStats).replace(R"("total_sessions":9)",
                                                                       R"("total_sessions":3.5)")
                                         << fails(decodeStatsData);
    // The quoted number is still valid JSON, so the refusal has to come from the field's type and
    // not from the parser.
    QTest::newRow("stats, money as text")
        << QByteArray(kStats).replace(R"("money_saved":4.25)", R"("money_saved":"4.25")") << fails(decodeStatsData);
    // The fragment takes its comma along, so the rest stays well-formed and only the key is gone.
    QTest::newRow("stats, period missing")
        << QByteArray(kStats).replace(R"("period":"week",)", "") << fails(decodeStatsData);

    // The second day is mostly zeros: a zero is a value, not a missing field.
    QTest::newRow("daily series") << QByteArray(R"({"period":"month","days":[
             {"date":"2024-03-01","dictation_sessions":1,"assistant_requests":0,"dictation_seconds":3.5,
              "words_dictated":20},
             {"date":"2024-03-02","dictation_sessions":0,"assistant_requests":4,"dictation_seconds":0,
              "words_dictated":0}]})")
                                  << decodesTo(decodeDailyStatsData, DailyStatsData{"month",
                                                                                    {{"2024-03-01", 1, 0, 3.5, 20},
                                                                                     {"2024-03-02", 0, 4, 0, 0}}});
    // Only words_dictated is left out. A bad nested element must fail the whole series, not be
    // skipped.
    QTest::newRow("daily series, a day lacks words")
        << QByteArray(R"({"period":"month","days":[{"date":"2024-03-01","dictation_sessions":1,
             "assistant_requests":0,"dictation_seconds":3.5}]})")
        << fails(decodeDailyStatsData);
    QTest::newRow("single day") << QByteArray(R"({"date":"2024-03-01","dictation_sessions":1,"assistant_requests":2,
                                      "dictation_seconds":3,"words_dictated":4})")
                                << decodesTo(decodeDailyPoint, DailyPoint{"2024-03-01", 1, 2, 3.0, 4});

    // The creation time stays the text that arrived, fraction and Z included, while a null becomes
    // an empty optional.
    QTest::newRow("dictionary entries")
        << QByteArray(R"({"entries":[{"id":"d1","match_text":"gonna","replacement":"going to",
             "created_at":"2024-03-01T10:00:00.123Z"},{"id":"d2","match_text":"k8s","replacement":"Kubernetes",
             "created_at":null}]})")
        << decodesTo(decodeDictionaryEntriesResponse,
                     DictionaryEntriesResponse{{{"d1", "gonna", "going to", "2024-03-01T10:00:00.123Z"},
                                                {"d2", "k8s", "Kubernetes", std::nullopt}}});
    // Two sound entries come first, so returning the entries read so far would fail this row.
    QTest::newRow("dictionary, third entry lacks replacement")
        << QByteArray(R"({"entries":[{"id":"1","match_text":"a","replacement":"b"},
             {"id":"2","match_text":"a","replacement":"b"},{"id":"3","match_text":"a"}]})")
        << fails(decodeDictionaryEntriesResponse);
    // A missing list is an error, not an empty list.
    QTest::newRow("dictionary, entries missing")
        << QByteArray(R"({"items":[]})") << fails(decodeDictionaryEntriesResponse);
    QTest::newRow("single dictionary entry") << QByteArray(R"({"id":"d1","match_text":"a","replacement":"b"})")
                                             << decodesTo(decodeDictionaryEntry, DictionaryEntry{"d1", "a", "b"});
    QTest::newRow("dictionary entry with a number id")
        << QByteArray(R"({"id":1,"match_text":"a","replacement":"b"})") << fails(decodeDictionaryEntry);

    // The text "yesterday" shows that created_at is passed on without being parsed as a date.
    QTest::newRow("vocabulary") << QByteArray(R"({"entries":[{"id":"v1","word":"Murmurine"},
                                      {"id":"v2","word":"Qt","created_at":"yesterday"}]})")
                                << decodesTo(decodeVocabEntriesResponse,
                                             VocabEntriesResponse{{{"v1", "Murmurine"}, {"v2", "Qt", "yesterday"}}});
    // Keys are matched with their letter case, so "Word" does not supply the required "word".
    QTest::newRow("vocabulary entry, key in another case")
        << QByteArray(R"({"id":"v1","Word":"Qt"})") << fails(decodeVocabEntry);

    // The values are given by position and must follow the declaration order of the record. The
    // second entry of the page below names just three fields, so the others must decode to their
    // defaults.
    const ServerHistoryEntry fullEntry{"h1",      "r1", "assistant", "what time", "It is noon",
                                       "display", 1.25, "Mail",      "2024-03-01"};
    QTest::newRow("history page")
        << QByteArray(R"({"entries":[{"id":"h1","request_id":"r1","mode":"assistant","input_text":"what time",
             "output_text":"It is noon","intent":"display","duration_secs":1.25,"app_context":"Mail",
             "created_at":"2024-03-01"},{"id":"h2","mode":"dictation","created_at":"2024-03-02"}],
             "next_cursor":"c2","has_more":true})")
        << decodesTo(
               decodeHistoryPage,
               HistoryPage{{fullEntry, ServerHistoryEntry{.id = "h2", .mode = "dictation", .created_at = "2024-03-02"}},
                           "c2",
                           true});
    // A page may be empty and may lack a cursor, but has_more must be stated, as the next row
    // shows.
    QTest::newRow("history page without cursor") << QByteArray(R"({"entries":[],"has_more":false})")
                                                 << decodesTo(decodeHistoryPage, HistoryPage{{}, std::nullopt, false});
    QTest::newRow("history page without has_more")
        << QByteArray(R"({"entries":[],"next_cursor":"c"})") << fails(decodeHistoryPage);
    // That a field is optional lets it be absent, not have another type: the text "1.5" refuses
    // the entry instead of being dropped.
    QTest::newRow("history entry, duration as text")
        << QByteArray(R"({"id":"h","mode":"dictation","created_at":"x","duration_secs":"1.5"})")
        << fails(decodeServerHistoryEntry);
    QTest::newRow("history entry without created_at")
        << QByteArray(R"({"id":"h","mode":"dictation"})") << fails(decodeServerHistoryEntry);

    QTest::newRow("preferences") << QByteArray(
                                        R"({"preferences":[{"id":"p1","key":"tone","display_name":null,"value":"formal",
             "enabled":true,"created_at":"c","updated_at":"u"}]})")
                                 << decodesTo(
                                        decodePreferencesResponse,
                                        PreferencesResponse{{{"p1", "tone", std::nullopt, "formal", true, "c", "u"}}});
    // A flag is expected as JSON true or false; neither the number 1 nor, in the next row, the
    // text "true" may pass for it.
    QTest::newRow("preference enabled 1")
        << QByteArray(R"({"id":"p1","key":"tone","value":"formal","enabled":1})") << fails(decodeUserPreference);
    QTest::newRow("preference enabled as text")
        << QByteArray(R"({"id":"p1","key":"tone","value":"formal","enabled":"true"})") << fails(decodeUserPreference);

    QTest::newRow("actions") << QByteArray(R"({"actions":[{"id":"a1","name":"Open mail","enabled":false},
                                   {"id":"a2","name":"Search","description":"Web search","trigger_phrase":"search for",
                                   "enabled":true}]})")
                             << decodesTo(decodeActionsResponse,
                                          ActionsResponse{{{"a1", "Open mail", std::nullopt, std::nullopt, false},
                                                           {"a2", "Search", "Web search", "search for", true}}});
    QTest::newRow("action without enabled")
        << QByteArray(R"({"id":"a1","name":"Open mail"})") << fails(decodeServerAction);
    QTest::newRow("actions, a list element not an object")
        << QByteArray(R"({"actions":[1]})") << fails(decodeActionsResponse);
    // The array holds a sound action, so what is wrong is the lack of the outer object with its
    // "actions" key.
    QTest::newRow("actions, top level an array")
        << QByteArray(R"([{"id":"a1","name":"x","enabled":true}])") << fails(decodeActionsResponse);
  }
  // Runs once for each row. A failure names the row but not the field that differed, since the
  // predicate gives only a yes or no.
  void decodes() {
    QFETCH(QByteArray, json);
    QFETCH(DecodesTo, check);
    QVERIFY(check(json));
  }

  // An invalid QDate() marks a text that must be refused, so one column carries both outcomes.
  void parsedDateIsTheStartOfTheLocalDay_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day");
    QTest::newRow("a day") << "2024-03-01" << QDate(2024, 3, 1);
    QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
    QTest::newRow("no such day") << "2023-02-29" << QDate();
    QTest::newRow("month 13") << "2024-13-01" << QDate();
    QTest::newRow("other separators") << "2024/03/01" << QDate();
    // The date in front is valid, but the text must end after the day; the rest is not cut off.
    QTest::newRow("with a time") << "2024-03-01T00:00:00" << QDate();
    QTest::newRow("day first") << "01-03-2024" << QDate();
    QTest::newRow("empty") << "" << QDate();
    // The escapes spell 2024-03-01, which a parser taking any Unicode digit would accept.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0662\u0660\u0662\u0664-\u0660\u0663-\u0660\u0661")
                                         << QDate();
  }
  void parsedDateIsTheStartOfTheLocalDay() {
    QFETCH(QString, text);
    QFETCH(QDate, day);
    // The user's locale, with its own digits, must not matter.
    for (const QLocale& locale :
         {QLocale::c(), QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Persian, QLocale::Iran),
          QLocale(QLocale::Thai, QLocale::Thailand)}) {
      // Has to precede the parse, because the default locale applies to QLocale objects
      // constructed after it is set.
      QLocale::setDefault(locale);
      const std::optional<QDateTime> parsed = parsedDate(DailyPoint{text});
      QCOMPARE(parsed.has_value(), day.isValid());
      if (!parsed) continue;
      // A UTC value with the same date and clock time would pass the two checks below, so the time
      // spec is checked by itself.
      QCOMPARE(parsed->timeSpec(), Qt::LocalTime);
      QCOMPARE(parsed->date(), day);
      QCOMPARE(parsed->time(), QTime(0, 0));
    }
    QLocale::setDefault(QLocale::c());
  }

  void parsedDateOfADayWithoutMidnightIsItsFirstMoment() {
    // Brazil's clocks went from 00:00 to 01:00 on 2018-11-04. A local time
    // is converted with the zone in force, so convert before restoring it.
    const QByteArray savedZone = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    const std::optional<QDateTime> parsed = parsedDate(DailyPoint{"2018-11-04"});
    const std::optional<QDateTime> dayBefore = parsedDate(DailyPoint{"2018-11-03"});
    // A failed parse becomes an invalid QDateTime, which the comparisons below report as a
    // mismatch without touching an empty optional.
    const QDateTime parsedUtc = parsed ? parsed->toUTC() : QDateTime();
    const QDateTime dayBeforeUtc = dayBefore ? dayBefore->toUTC() : QDateTime();
    // A null array means the variable was not set, so it is removed rather than set to an empty
    // text. The checks come afterwards because a failing QCOMPARE returns at once and would leave
    // the zone changed.
    savedZone.isNull() ? qunsetenv("TZ") : qputenv("TZ", savedZone);
    // The day begins at 01:00 in UTC-2, which is 03:00 UTC. The day before begins at 00:00 in
    // UTC-3, also 03:00 UTC, so the two starts lie exactly 24 hours apart.
    QCOMPARE(parsedUtc, QDateTime(QDate(2018, 11, 4), QTime(3, 0), Qt::UTC));
    QCOMPARE(dayBeforeUtc, QDateTime(QDate(2018, 11, 3), QTime(3, 0), Qt::UTC));
  }

  void statsAndDailyPointAreReadableAsProperties() {
    const StatsData stats{"week", 9, 7, 2, 12.0, 340, 95.5, 4.25};
    const QMetaObject& meta = StatsData::staticMetaObject;
    QCOMPARE(meta.propertyCount(), 8);
    // An unknown name gives index -1 and then an invalid QVariant, so a renamed property fails
    // here too.
    QCOMPARE(meta.property(meta.indexOfProperty("words_dictated")).readOnGadget(&stats), QVariant(qint64(340)));
    QCOMPARE(meta.property(meta.indexOfProperty("money_saved")).readOnGadget(&stats), QVariant(4.25));
    const DailyPoint point{"2024-03-01", 1, 2, 3.5, 4};
    const QMetaObject& pointMeta = DailyPoint::staticMetaObject;
    QCOMPARE(pointMeta.propertyCount(), 5);
    QCOMPARE(pointMeta.property(pointMeta.indexOfProperty("date")).readOnGadget(&point), QVariant("2024-03-01"));
  }
};

QTEST_GUILESS_MAIN(ServerRecordsTest)
#include "server_records_test.moc"
