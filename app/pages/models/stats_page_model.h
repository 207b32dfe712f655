#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

#include "core/models/stats_records.h"

namespace murmurine::core {
class AppState;
}

namespace murmurine::pages {

// What the statistics page shows for its selected period. It keeps only the
// figures answered for that period: an answer for another one (the
// dashboard's all-time figures, or an older period after quick switches)
// never shows under the selected period's title, and the page keeps waiting
// for its own. Without an engine nothing is asked, so nothing is awaited.
class StatsPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(murmurine::core::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
  Q_PROPERTY(QString selectedPeriod READ selectedPeriod NOTIFY selectedPeriodChanged)
  Q_PROPERTY(Content content READ content NOTIFY contentChanged)
  // The selected period's StatsData while content is Figures, else undefined.
  Q_PROPERTY(QVariant figures READ figuresValue NOTIFY contentChanged)
  // Whether AppState's days are the selected period's and there are some.
  Q_PROPERTY(bool showsChart READ showsChart NOTIFY showsChartChanged)

 public:
  enum class Content { Loading, Figures, ErrorOnly, Empty };
  Q_ENUM(Content)

  // The periods in the order of their buttons: "today", "week", "month", "all".
  static const QStringList& periods();
  // "Today", "This Week", "This Month", "All Time"; empty for another text.
  Q_INVOKABLE static QString periodLabel(const QString& period);

  explicit StatsPageModel(QObject* parent = nullptr);

  core::AppState* appState() const { return state_; }
  void setAppState(core::AppState* state);
  const QString& selectedPeriod() const { return selectedPeriod_; }
  Content content() const;
  const std::optional<core::StatsData>& figures() const { return figures_; }
  bool showsChart() const;

  // The page came on screen: asks for the selected period while signed in and
  // its figures are missing.
  Q_INVOKABLE void appear();
  // A period button: selects it and asks again, even for the selected one.
  Q_INVOKABLE void selectPeriod(const QString& period);
  // The refresh button and "Retry".
  Q_INVOKABLE void refresh();

 signals:
  void appStateChanged();
  void selectedPeriodChanged();
  void contentChanged();
  void showsChartChanged();

 private:
  QVariant figuresValue() const;
  bool hasEngine() const;
  void takeCurrentStats();
  void takeError();

  QPointer<core::AppState> state_;
  QString selectedPeriod_ = QStringLiteral("month");
  std::optional<core::StatsData> figures_;
  // Asked for the selected period, and neither its figures nor an error came.
  bool awaiting_ = false;
};

}  // namespace murmurine::pages
