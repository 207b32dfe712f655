/*
 * Checks decodeAssistantResponse from both sides: texts that must become a given record, and texts
 * that must be refused with a given reason. Qt Test runs each slot ending in _data first to fill a
 * table, then calls the slot of the same name once per row, where QFETCH takes the columns by name
 * and type. The last slot checks the record's own equality, on which the comparison of decoded
 * answers relies.
 */
#include "core/models/assistant_response.h"

#include <QTest>

using murmurine::core::AssistantDisplayContent;
using murmurine::core::AssistantPreferencePayload;
using murmurine::core::AssistantResponse;
using murmurine::core::decodeAssistantResponse;

// Table columns are carried through the meta-type system, so the record must be declared to it
// before addColumn and QFETCH use it. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(AssistantResponse)

class AssistantResponseTest : public QObject {
  Q_OBJECT

 private slots:
  void decodesAnswers_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<AssistantResponse>("expected");

    QTest::newRow("every member") << QByteArray(R"({"intent":"display","request_id":"r-1",
        "display":{"content":"**Hi**","format":"markdown"},"inject_text":"x",
        "preference":{"key":"tone","value":"formal"}})")
                                  << AssistantResponse{"display", "r-1", AssistantDisplayContent{"**Hi**", "markdown"},
                                                       "x", AssistantPreferencePayload{"tone", "formal"}};
    QTest::newRow("intent only") << QByteArray(R"({"intent":"inject"})") << AssistantResponse{"inject"};
    // A JSON null in an optional member gives the same record as leaving the member out; for
    // intent, null is refused in the table further down.
    QTest::newRow("nulls are absent") << QByteArray(R"({"intent":"inject","request_id":null,"display":null,
        "inject_text":null,"preference":null})")
                                      << AssistantResponse{"inject"};
    // Empty content is still content: display is present with an empty string, and only the
    // missing format becomes nullopt.
    QTest::newRow("display without format")
        << QByteArray(R"({"intent":"display","display":{"content":""}})")
        << AssistantResponse{"display", std::nullopt, AssistantDisplayContent{"", std::nullopt}};
    // Unknown members are skipped at the top level and inside display, and intent is kept as plain
    // text, so a value such as open_app decodes too.
    QTest::newRow("unknown members ignored")
        << QByteArray(R"({"intent":"open_app","confidence":0.9,"display":{"content":"ok","extra":[1]}})")
        << AssistantResponse{"open_app", std::nullopt, AssistantDisplayContent{"ok", std::nullopt}};
    // The raw string leaves the backslashes to the JSON parser. The last two escapes are a
    // surrogate pair that must join into the single character U+1F600.
    QTest::newRow("unicode text") << QByteArray(
                                         R"({"intent":"inject","inject_text":"Gr\u00fc\u00dfe \u2192 \ud83d\ude00"})")
                                  << AssistantResponse{"inject", std::nullopt, std::nullopt,
                                                       QStringLiteral("Grüße → \U0001F600")};
  }
  void decodesAnswers() {
    QFETCH(QByteArray, json);
    QFETCH(AssistantResponse, expected);
    QString error;
    const std::optional<AssistantResponse> decoded = decodeAssistantResponse(json, &error);
    QVERIFY2(decoded, qPrintable(error));
    QVERIFY(*decoded == expected);
  }

  void refusesMalformedAnswers_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    // An empty expected error means that the wording is left open; the slot then only requires
    // that some error text was set.
    QTest::newRow("not JSON") << QByteArray("intent: display") << QString();
    QTest::newRow("an array") << QByteArray(R"([{"intent":"display"}])")
                              << QStringLiteral("the text is not a JSON object");
    QTest::newRow("no intent") << QByteArray(R"({"display":{"content":"x"}})")
                               << QStringLiteral("member intent is missing");
    // A required member that is present but null is reported as having the wrong type, not as
    // missing.
    QTest::newRow("intent null") << QByteArray(R"({"intent":null})") << QStringLiteral("member intent is not a string");
    QTest::newRow("intent a number") << QByteArray(R"({"intent":3})")
                                     << QStringLiteral("member intent is not a string");
    QTest::newRow("request id a number") << QByteArray(R"({"intent":"display","request_id":7})")
                                         << QStringLiteral("member request_id is not a string");
    QTest::newRow("display a string") << QByteArray(R"({"intent":"display","display":"hi"})")
                                      << QStringLiteral("member display is not an object");
    // Errors inside a nested object name the member by its dotted path from the top.
    QTest::newRow("display without content") << QByteArray(R"({"intent":"display","display":{"format":"md"}})")
                                             << QStringLiteral("member display.content is missing");
    QTest::newRow("preference without value") << QByteArray(R"({"intent":"preference","preference":{"key":"tone"}})")
                                              << QStringLiteral("member preference.value is missing");
    QTest::newRow("inject text an object") << QByteArray(R"({"intent":"inject","inject_text":{}})")
                                           << QStringLiteral("member inject_text is not a string");
  }
  void refusesMalformedAnswers() {
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QString actual;
    QVERIFY(!decodeAssistantResponse(json, &actual));
    QVERIFY(!actual.isEmpty());
    if (!error.isEmpty()) QCOMPARE(actual, error);
  }

  void equalityComparesEveryMember() {
    const AssistantResponse base{"display", "r", AssistantDisplayContent{"a", std::nullopt}};
    AssistantResponse other = base;
    QVERIFY(base == other);
    // The base has no format, so this makes a present value differ from an absent one two levels
    // down.
    other.display->format = "markdown";
    QVERIFY(!(base == other));
    // Starting again from base leaves request_id as the only difference in the next comparison.
    other = base;
    other.request_id.reset();
    QVERIFY(!(base == other));
  }
};

// Builds a main() around QCoreApplication, so the test needs no display. The .moc include below it
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(AssistantResponseTest)
#include "assistant_response_test.moc"
