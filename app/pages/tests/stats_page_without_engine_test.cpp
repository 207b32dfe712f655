// The statistics page when the engine could not be made: nothing is asked, so
// the page does not wait for ever.
#include <QTest>

#include "app_state_rig.h"
#include "fake_engine.h"
#include "pages/models/stats_page_model.h"

using murmurine::core::testing::AppStateRig;
using murmurine::pages::StatsPageModel;
namespace fake = murmurine::testing::fake_engine;

class StatsPageWithoutEngineTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheEmptyStateInsteadOfPulsing() {
    fake::setCreateReturnsNull(true);
    AppStateRig rig;
    rig.storeSession();
    StatsPageModel page;
    page.setAppState(&rig.start());
    page.appear();
    QVERIFY(rig.state().statsIsLoading());
    QCOMPARE(page.content(), StatsPageModel::Content::Empty);
    page.selectPeriod(QStringLiteral("week"));
    QCOMPARE(page.content(), StatsPageModel::Content::Empty);
  }
};

QTEST_MAIN(StatsPageWithoutEngineTest)
#include "stats_page_without_engine_test.moc"
