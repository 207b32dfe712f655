/*
 * Keeps at most one current pill window and feeds each one from the same model. showPill resets
 * that model before it creates the view, so a new pill does not open with the last dictation's
 * words or state.
 */
#include "recording_overlay.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "panel_placement.h"

namespace murmurine::ui {
namespace {

constexpr QSize kPillSize(320, 88);
constexpr int kTopInset = 12;

}  // namespace

RecordingOverlay::RecordingOverlay(QQmlEngine& qmlEngine, QObject* parent) : QObject(parent), qmlEngine_(qmlEngine) {}

RecordingOverlay::~RecordingOverlay() { deletePanelsOf(*this); }

void RecordingOverlay::showPill() {
  if (panel_) return;
  pillModel_.reset();
  panel_ = new FloatingPanel(qmlEngine_, QStringLiteral("DictationPillView"),
                             {{QStringLiteral("model"), QVariant::fromValue(&pillModel_)}}, kPillSize,
                             QStringLiteral("Murmurine recording"), this);
  positionPill(*panel_);
  panel_->showWithoutActivating(false);
}

void RecordingOverlay::setPillProcessing() {
  // The overlay is the timer's context, so a queued switch is dropped if the overlay is destroyed
  // first.
  QTimer::singleShot(0, this, [this] { pillModel_.setState(RecordingPillModel::Processing); });
}

void RecordingOverlay::hidePill() {
  if (!panel_) return;
  panel_->hide();
  // Deletion waits for the event loop; clearing panel_ now lets showPill build a new pill before
  // that.
  panel_->deleteLater();
  panel_ = nullptr;
}

// Unlike the other panels: 12 below the top, and only on the primary screen.
void RecordingOverlay::positionPill(QWindow& window) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    window.setPosition(topCenterRect(*screen, window.size(), kTopInset).topLeft());
  }
}

}  // namespace murmurine::ui
