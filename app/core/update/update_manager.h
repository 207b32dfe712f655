#pragma once

#include <QtQml/qqmlregistration.h>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/state/private_file.h"
#include "core/update/update_offer.h"
#include "core/update/update_signature.h"

class QNetworkReply;

namespace murmurine::core {

// Looks for new versions of the program in a signed update feed, offers a
// newer one through the "Update Available" sheet and, when the user accepts,
// streams it into a private folder (never beyond the length the feed
// announced, itself capped), checks its length and its Ed25519 signature,
// which binds the version and the file name, against the key built into the
// program, and only then hands the file to the desktop. Nothing unverified is
// ever written where it could be opened, and no older or equal version is
// offered. The steps after the offer (download, up to date, failure, handed
// over) are shown by the small status dialog over `step`. Main thread only.
class UpdateManager : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the program makes the one update manager")

  Q_PROPERTY(bool showUpdateAlert READ showUpdateAlert WRITE setShowUpdateAlert NOTIFY showUpdateAlertChanged)
  Q_PROPERTY(QString pendingVersion READ pendingVersion NOTIFY pendingUpdateChanged)
  Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
  Q_PROPERTY(QString currentAppVersion READ currentAppVersion CONSTANT)
  Q_PROPERTY(Step step READ step NOTIFY stepChanged)
  Q_PROPERTY(QString stepTitle READ stepTitle NOTIFY stepChanged)
  Q_PROPERTY(QString stepMessage READ stepMessage NOTIFY stepChanged)
  Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY downloadProgressChanged)

 public:
  // What the status dialog shows; None hides it.
  enum class Step { None, Downloading, UpToDate, Failed, HandedOver };
  Q_ENUM(Step)

  // The user's answer to an offer.
  enum class Choice { Install = 1, Dismiss = 2 };

  struct Settings {
    QUrl feedUrl;
    QByteArray publicKey;  // raw Ed25519 key, 32 bytes
    QString currentVersion;
    // Verified downloads land here; the folder is kept at mode 0700.
    QString downloadFolder;
    // Gives a verified file to the desktop; false when it could not.
    std::function<bool(const QString& path)> handOver;
    std::chrono::milliseconds checkInterval = std::chrono::hours(24);
    // Tests only: lets plain http through for 127.0.0.1.
    bool allowLoopbackHttp = false;
  };
  // The built-in feed (MURMURINE_UPDATE_FEED_URL may replace it) and key, the
  // build's version, $XDG_CACHE_HOME/Murmurine/updates, and the desktop's
  // opener.
  static Settings defaultSettings();

  explicit UpdateManager(Settings settings = defaultSettings(), QObject* parent = nullptr);
  ~UpdateManager() override;

  bool showUpdateAlert() const { return showUpdateAlert_; }
  void setShowUpdateAlert(bool show);
  // The display version of the pending offer; empty when there is none.
  QString pendingVersion() const { return pending_ ? pending_->displayVersion : QString(); }
  bool canCheckForUpdates() const { return canCheckForUpdates_; }
  const QString& currentAppVersion() const { return settings_.currentVersion; }
  Step step() const { return step_; }
  const QString& stepTitle() const { return stepTitle_; }
  const QString& stepMessage() const { return stepMessage_; }
  // 0 to 1 while downloading.
  double downloadProgress() const { return downloadProgress_; }

  // Checks the settings once and starts the schedule: a check now and one
  // per interval. A refused start logs one line and is tried again at the
  // next call.
  Q_INVOKABLE void startUpdater();
  // A check the user asked for: its outcome is always shown, and an offer
  // already dismissed is made again.
  Q_INVOKABLE void checkForUpdates();
  // Answers the pending offer at most once, hiding the sheet.
  void replyToUpdate(Choice choice);
  Q_INVOKABLE void installUpdate() { replyToUpdate(Choice::Install); }
  Q_INVOKABLE void dismissUpdate() { replyToUpdate(Choice::Dismiss); }
  Q_INVOKABLE void cancelDownload();
  // Closes the status dialog of a finished step.
  Q_INVOKABLE void acknowledgeStep();

 signals:
  void showUpdateAlertChanged();
  void pendingUpdateChanged();
  void canCheckForUpdatesChanged();
  void stepChanged();
  void downloadProgressChanged();
  // A feed check finished, whatever its outcome.
  void checkFinished();

 private:
  void check(bool userStarted);
  void handleFeed();
  void offer(UpdateOffer offer);
  void download(const UpdateOffer& offer);
  // Takes the bytes that arrived; false when the download failed and stopped.
  bool receiveDownload();
  void handleDownload();
  void stopDownload();
  // Keeps the download folder to its owner; the error text, if any.
  QString makeFolderPrivate() const;
  QString downloadPath(const UpdateOffer& offer) const;
  // Puts the verified file in place and hands it over; the error text, if any.
  QString deliver(const UpdateOffer& offer, PrivateFileDraft& file);
  void setStep(Step step, QString title = {}, QString message = {});
  void fail(bool shown, const QString& message);

  Settings settings_;
  QVersionNumber currentVersion_;
  QNetworkAccessManager network_;
  QTimer schedule_;
  bool started_ = false;
  bool showUpdateAlert_ = false;
  bool canCheckForUpdates_ = false;
  std::optional<UpdateOffer> pending_;
  // The last version offered by a scheduled check: it is not offered again.
  QVersionNumber lastOffered_;
  QPointer<QNetworkReply> feedReply_;
  bool userStartedCheck_ = false;
  QPointer<QNetworkReply> downloadReply_;
  std::optional<UpdateOffer> downloading_;
  std::unique_ptr<PrivateFileDraft> downloadFile_;
  std::unique_ptr<UpdateSignatureCheck> signatureCheck_;
  qint64 received_ = 0;
  Step step_ = Step::None;
  QString stepTitle_;
  QString stepMessage_;
  double downloadProgress_ = 0;
};

}  // namespace murmurine::core
