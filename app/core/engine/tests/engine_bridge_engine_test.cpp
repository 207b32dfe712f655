// The bridge on the real engine library, against the local API server.
#include <QTest>
#include <QThread>
#include <memory>

#include "core/engine/engine_bridge.h"
#include "support/test_api_server.h"
#include "support/test_env.h"

using namespace std::chrono_literals;
using murmurine::core::EngineBridge;
using murmurine::core::VoiceEngineEvent;
using murmurine::testing::ScopedEnv;
using murmurine::testing::ScriptedAnswer;
using murmurine::testing::TempDataHome;
using murmurine::testing::TestApiServer;
using Kind = VoiceEngineEvent::Kind;

namespace {

// A private engine folder, and every address the engine or the bridge could
// reach pointing at the local server.
struct LocalEngine {
  TempDataHome data;
  TestApiServer server;
  ScopedEnv api{"MURMURINE_API_BASE_URL", server.base_url()};
  ScopedEnv upload{"MURMURINE_DEFAULT_API_BASE_URL", server.base_url()};
  ScopedEnv analytics{"MURMURINE_ANALYTICS_HOST", server.base_url()};
};

}  // namespace

class EngineBridgeEngineTest : public QObject {
  Q_OBJECT

 private slots:
  void serverAnswersArriveOnTheMainThread() {
    LocalEngine local;
    local.server.answer("GET /v1/stats", ScriptedAnswer{.body = R"({"total_words":42})"});
    EngineBridge bridge;
    QVERIFY(bridge.hasEngine());
    bridge.setCloudDeviceKey(QStringLiteral("dk_test_key"));
    std::vector<VoiceEngineEvent> events;
    QThread* deliveredOn = nullptr;
    bridge.setEventHandler([&](const VoiceEngineEvent& event) {
      events.push_back(event);
      deliveredOn = QThread::currentThread();
    });

    bridge.fetchStats("week");
    QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(events.size()), 1, 20000);
    QCOMPARE(events[0].kind, Kind::StatsLoaded);
    QCOMPARE(events[0].text, QStringLiteral(R"({"total_words":42})"));
    QCOMPARE(deliveredOn, QCoreApplication::instance()->thread());

    const auto requests = local.server.requests();
    QCOMPARE(requests.size(), std::size_t{1});
    QCOMPARE(requests[0].path + "?" + requests[0].query, std::string("/v1/stats?period=week"));
    QCOMPARE(requests[0].header("Authorization"), std::optional<std::string>("Bearer dk_test_key"));
  }

  void anAnswerAfterTheBridgeWentIsDropped() {
    LocalEngine local;
    local.server.answer("GET /v1/actions", ScriptedAnswer{.body = R"({"actions":[]})", .held = true});
    auto bridge = std::make_unique<EngineBridge>();
    bool delivered = false;
    bridge->setEventHandler([&](const VoiceEngineEvent&) { delivered = true; });
    bridge->setCloudDeviceKey(QStringLiteral("dk_test_key"));
    bridge->fetchActions();
    QVERIFY(local.server.wait_for_requests(1));

    bridge.reset();
    local.server.release_held();
    // The engine's request thread now calls back into a bridge that is gone;
    // nothing may arrive and nothing may break while it does.
    QTest::qWait(500);
    QVERIFY(!delivered);
  }
};

QTEST_GUILESS_MAIN(EngineBridgeEngineTest)
#include "engine_bridge_engine_test.moc"
