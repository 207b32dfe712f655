/*
 * Reduces AppState's shared statistics to one of four page states for the selected period. refresh
 * asks through fetchStats, and answers come back as AppState signals to takeCurrentStats and
 * takeError, which update figures_ and awaiting_. content is worked out from these and AppState's
 * own loading and error values whenever it is read, so each change to them has to be followed by
 * contentChanged.
 */
#include "pages/models/stats_page_model.h"

#include "core/state/app_state.h"

namespace murmurine::pages {

const QStringList& StatsPageModel::periods() {
  static const QStringList periods{QStringLiteral("today"), QStringLiteral("week"), QStringLiteral("month"),
                                   QStringLiteral("all")};
  return periods;
}

QString StatsPageModel::periodLabel(const QString& period) {
  static const QStringList labels{QStringLiteral("Today"), QStringLiteral("This Week"), QStringLiteral("This Month"),
                                  QStringLiteral("All Time")};
  // The labels are matched to periods() by position, so both lists must keep the same order.
  const qsizetype index = periods().indexOf(period);
  return index < 0 ? QString() : labels[index];
}

StatsPageModel::StatsPageModel(QObject* parent) : QObject(parent) {}

void StatsPageModel::setAppState(core::AppState* state) {
  if (state == state_) return;
  if (state_) state_->disconnect(this);
  state_ = state;
  if (state) {
    using core::AppState;
    connect(state, &AppState::currentStatsChanged, this, &StatsPageModel::takeCurrentStats);
    connect(state, &AppState::statsErrorChanged, this, &StatsPageModel::takeError);
    connect(state, &AppState::statsIsLoadingChanged, this, &StatsPageModel::contentChanged);
    connect(state, &AppState::dailyStatsPeriodChanged, this, &StatsPageModel::showsChartChanged);
    connect(&state->dailyStats(), &core::RecordListModelBase::countChanged, this, &StatsPageModel::showsChartChanged);
  }
  // Figures of the previous state must go first: takeCurrentStats leaves figures_ alone when the
  // new state holds another period's answer.
  figures_.reset();
  takeCurrentStats();
  emit appStateChanged();
  emit showsChartChanged();
}

StatsPageModel::Content StatsPageModel::content() const {
  if (!state_) return Content::Empty;
  // Loading comes before figures, so a refresh hides the ones already there. hasEngine reads
  // state_ without a check, which is why null is handled above.
  if (hasEngine() && (state_->statsIsLoading() || awaiting_)) return Content::Loading;
  // Figures come before an error: when a refresh fails, takeError leaves them in place and they
  // show again.
  if (figures_) return Content::Figures;
  if (state_->statsError()) return Content::ErrorOnly;
  return Content::Empty;
}

bool StatsPageModel::showsChart() const {
  return state_ && state_->dailyStatsPeriod() == selectedPeriod_ && state_->dailyStats().count() > 0;
}

void StatsPageModel::appear() {
  if (state_ && state_->isAuthenticated() && !figures_) refresh();
}

void StatsPageModel::selectPeriod(const QString& period) {
  if (!periods().contains(period)) return;
  if (period != selectedPeriod_) {
    selectedPeriod_ = period;
    figures_.reset();
    emit selectedPeriodChanged();
    emit showsChartChanged();
    // AppState may already hold the new period's figures; they are taken now, although the refresh
    // below asks again.
    takeCurrentStats();
  }
  refresh();
}

void StatsPageModel::refresh() {
  if (!state_) return;
  // Set before the request, so that an answer arriving during the call can clear it; set
  // afterwards, it would leave the page loading.
  awaiting_ = hasEngine();
  state_->fetchStats(selectedPeriod_);
  emit contentChanged();
}

QVariant StatsPageModel::figuresValue() const {
  // Content::Figures implies that figures_ holds a value, so it can be read here.
  return content() == Content::Figures ? QVariant::fromValue(*figures_) : QVariant();
}

bool StatsPageModel::hasEngine() const { return state_->engineBridge()->hasEngine(); }

void StatsPageModel::takeCurrentStats() {
  if (!state_) return;
  const std::optional<core::StatsData>& current = state_->currentStats();
  if (!current) {
    // Absent statistics drop the figures but do not end the wait for an answer.
    figures_.reset();
  } else if (current->period == selectedPeriod_) {
    figures_ = current;
    awaiting_ = false;
  }
  emit contentChanged();
}

void StatsPageModel::takeError() {
  // The signal may also report that an error was cleared, which is no answer, so the wait goes on.
  if (state_ && state_->statsError()) awaiting_ = false;
  emit contentChanged();
}

}  // namespace murmurine::pages
