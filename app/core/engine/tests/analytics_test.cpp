// What trackEvent and identify hand to the engine's analytics functions.
#include "core/engine/analytics.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "core/engine/engine_bridge.h"
#include "fake_engine.h"

using murmurine::core::EngineBridge;
using murmurine::core::identify;
using murmurine::core::trackEvent;
using murmurine::testing::EngineCall;
namespace fake = murmurine::testing::fake_engine;

namespace {

// The analytics calls that reached the engine.
std::vector<EngineCall> analyticsCalls() {
  // The fake also records the bridge's creation, so the list is cut down to the analytics
  // functions before it is compared.
  std::vector<EngineCall> calls = fake::calls();
  std::erase_if(calls, [](const EngineCall& call) { return !call.function.starts_with("voice_analytics_"); });
  return calls;
}

}  // namespace

// Each test builds a bridge on the fake engine, sends events and compares the recorded calls,
// whose arguments are kept as optional strings.
class AnalyticsTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest runs this before each data row as well, so a row sees just its own call.
  void init() { fake::clearCalls(); }

  void sendsPropertiesAsOneCompactObject_data() {
    QTest::addColumn<QVariantMap>("properties");
    QTest::addColumn<QByteArray>("json");  // "{}", or the object in any member order
    QTest::newRow("no properties") << QVariantMap() << QByteArray("{}");
    QTest::newRow("text and Booleans")
        << QVariantMap{{"mode", QStringLiteral("dictation")}, {"has_screenshot", false}, {"has_clipboard", true}}
        << QByteArray(R"({"has_clipboard":true,"has_screenshot":false,"mode":"dictation"})");
    // The three values are an int, a 64-bit integer and an unsigned int. 1 << 40 is 1099511627776,
    // which a cut to 32 bits would turn into 0.
    QTest::newRow("integers") << QVariantMap{{"duration_ms", 1250}, {"words", qint64(1) << 40}, {"step", 2u}}
                              << QByteArray(R"({"duration_ms":1250,"step":2,"words":1099511627776})");
    // The literal is split after \xA7 because a hex escape swallows the hex digits that follow it,
    // here the "a" of "ais".
    QTest::newRow("non-ASCII text") << QVariantMap{{"language", QStringLiteral("Français")}}
                                    << QByteArray(
                                           "{\"language\":\"Fran\xC3\xA7"
                                           "ais\"}");
    // The mode would be accepted alone; the date next to it makes the whole object "{}".
    QTest::newRow("a value of another type")
        << QVariantMap{{"mode", QStringLiteral("dictation")}, {"at", QDateTime::currentDateTimeUtc()}}
        << QByteArray("{}");
    // JSON could hold 0.5, but a double is not among the accepted types.
    QTest::newRow("a fractional number") << QVariantMap{{"ratio", 0.5}} << QByteArray("{}");
  }
  void sendsPropertiesAsOneCompactObject() {
    QFETCH(QVariantMap, properties);
    QFETCH(QByteArray, json);
    EngineBridge bridge;
    trackEvent(bridge, "dictation_started", properties);
    const std::vector<EngineCall> calls = analyticsCalls();
    QCOMPARE(calls.size(), std::size_t{1});
    QCOMPARE(calls[0].function, std::string("voice_analytics_capture"));
    QCOMPARE(calls[0].arguments.at(0), std::optional<std::string>("dictation_started"));
    // value() throws if the JSON was recorded as NULL.
    const QByteArray sent = QByteArray::fromStdString(calls[0].arguments.at(1).value());
    // No expected text in the table has a space, so indented output fails here.
    QVERIFY2(!sent.contains(' ') || json.contains(' '), sent.constData());  // compact
    // fromJson yields an empty object for broken input too, which would equal a parsed "{}", so
    // this case is compared as bytes.
    if (json == "{}") {
      QCOMPARE(sent, json);
    } else {
      QCOMPARE(QJsonDocument::fromJson(sent).object(), QJsonDocument::fromJson(json).object());
    }
  }

  void passesNamesAndAddressesAsUtf8() {
    EngineBridge bridge;
    // An empty name is still sent, as an empty text and not as NULL; the default map gives "{}".
    trackEvent(bridge, "");
    trackEvent(bridge, "étape_terminée");
    identify(bridge, "zoë@example.org");
    QCOMPARE(analyticsCalls(), (std::vector<EngineCall>{{"voice_analytics_capture", {"", "{}"}},
                                                        {"voice_analytics_capture",
                                                         {"\xC3\xA9tape_termin\xC3\xA9"
                                                          "e",
                                                          "{}"}},
                                                        {"voice_analytics_identify", {"zo\xC3\xAB@example.org"}}}));
  }
};

QTEST_GUILESS_MAIN(AnalyticsTest)
#include "analytics_test.moc"
