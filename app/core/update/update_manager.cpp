/*
 * Runs an update from feed check to hand-over, driven by a timer, the user's answers and network
 * signals. A successful startUpdater() opens the gate that check() tests. The feed reply then goes
 * through handleFeed(), which may leave an offer in pending_. Accepting it starts download(),
 * whose chunks go to both a draft file and a signature check until handleDownload() judges the
 * whole. feedReply_, pending_ and downloadReply_ double as busy markers, so each must be cleared
 * when its stage ends.
 */
#include "core/update/update_manager.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstdio>

#include "app_build_settings.h"
#include "core/engine/app_settings.h"

namespace murmurine::core {
namespace {

// Counts time without any bytes moving, not the whole transfer, so a slow download may run far
// longer.
constexpr int kRequestTimeoutMs = 30'000;
// A feed is a few hundred bytes; anything much larger is not a feed.
constexpr qint64 kMaxFeedBytes = 64 * 1024;
constexpr qint64 kReadAheadBytes = qint64(1) << 20;
constexpr QFile::Permissions kPrivateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The file's name as the download address gives it, when it is a plain name;
// else a fixed one. It never leaves the download folder.
QString downloadFileName(const QUrl& url) {
  // The first character must be a letter or digit, which rules out "..", hidden files and names
  // that look like options. "murmurine_0.2.0_amd64.deb" passes, while "my update.deb" or an empty
  // name gets the fixed one.
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+-]*$"));
  const QString name = url.fileName();
  return plainName.match(name).hasMatch() ? name : QStringLiteral("murmurine-update");
}

}  // namespace

UpdateManager::Settings UpdateManager::defaultSettings() {
  // A key with malformed Base64 decodes to an empty array, not to a partial key.
  return Settings{
      .feedUrl = QUrl(updateFeedUrlSetting()),
      .publicKey = QByteArray::fromBase64(MURMURINE_UPDATE_PUBLIC_KEY, QByteArray::AbortOnBase64DecodingErrors),
      .currentVersion = QStringLiteral(MURMURINE_APP_VERSION),
      .downloadFolder =
          QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Murmurine/updates"),
      .handOver = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
  };
}

// An unreadable version becomes the null version, which sorts below every parsed release, so any
// valid feed version then counts as newer.
UpdateManager::UpdateManager(Settings settings, QObject* parent)
    : QObject(parent),
      settings_(std::move(settings)),
      currentVersion_(parseReleaseVersion(settings_.currentVersion).value_or(QVersionNumber())) {
  network_.setTransferTimeout(kRequestTimeoutMs);
  // Redirects are followed, but not from https down to http, which would undo the scheme check
  // made on the first address.
  network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  schedule_.setInterval(settings_.checkInterval);
  connect(&schedule_, &QTimer::timeout, this, [this] { check(false); });
}

UpdateManager::~UpdateManager() {
  // Without this, the reply could still call handleFeed() while the members are being destroyed.
  if (feedReply_) feedReply_->disconnect(this);
  stopDownload();
}

void UpdateManager::setShowUpdateAlert(bool show) {
  if (show == showUpdateAlert_) return;
  showUpdateAlert_ = show;
  emit showUpdateAlertChanged();
}

void UpdateManager::startUpdater() {
  if (started_) return;
  QString problem;
  if (!isUsableUpdateKey(settings_.publicKey)) {
    problem = QStringLiteral("no usable public key for update signatures is built in");
  } else if (!isAllowedUpdateUrl(settings_.feedUrl, settings_.allowLoopbackHttp)) {
    problem = QStringLiteral("the update feed %1 is not an https address").arg(settings_.feedUrl.toString());
  }
  if (!problem.isEmpty()) {
    std::printf("[UpdateManager] start failed: %s\n", qPrintable(problem));
    std::fflush(stdout);
    return;
  }
  started_ = true;
  // Must be set before check() below, which returns at once while it is false. The timer first
  // fires after a full interval, hence the direct call.
  canCheckForUpdates_ = true;
  emit canCheckForUpdatesChanged();
  schedule_.start();
  check(false);
}

void UpdateManager::checkForUpdates() { check(true); }

void UpdateManager::check(bool userStarted) {
  // One thing at a time: an open offer or a download is answered first, and
  // a check already under way reports to the user who asks meanwhile.
  if (!canCheckForUpdates_ || downloadReply_ || pending_) return;
  if (feedReply_) {
    // The flag can only rise here: a user joining a scheduled check gets to see its result, and a
    // timer tick cannot silence a check the user started.
    userStartedCheck_ = userStartedCheck_ || userStarted;
    return;
  }
  userStartedCheck_ = userStarted;
  feedReply_ = network_.get(QNetworkRequest(settings_.feedUrl));
  // Stops an oversized feed while it is still arriving: 65536 bytes pass, 65537 abort. The aborted
  // reply still finishes, so handleFeed() reports it as a read error.
  connect(feedReply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
    if (received > kMaxFeedBytes) feedReply_->abort();
  });
  connect(feedReply_, &QNetworkReply::finished, this, &UpdateManager::handleFeed);
}

void UpdateManager::handleFeed() {
  QNetworkReply* reply = feedReply_;
  // Cleared before any signal is emitted, so a slot reacting to the outcome can start another
  // check. The reply is deleted later because this runs inside its own signal.
  feedReply_ = nullptr;
  reply->deleteLater();
  const bool shown = userStartedCheck_;
  if (reply->error() != QNetworkReply::NoError) {
    fail(shown, QStringLiteral("The update feed could not be read: %1").arg(reply->errorString()));
  } else if (reply->bytesAvailable() > kMaxFeedBytes) {
    fail(shown, QStringLiteral("The update feed is too large."));
  } else {
    QString error;
    std::optional<UpdateOffer> found = decodeUpdateFeed(reply->readAll(), &error);
    if (!found) {
      fail(shown, QStringLiteral("The update feed is not valid: %1").arg(error));
    } else if (!isAllowedUpdateUrl(found->downloadUrl, settings_.allowLoopbackHttp)) {
      fail(shown, QStringLiteral("The update feed names a download address that is not https."));
    } else if (found->version <= currentVersion_) {
      // Versions compare number by number, so 0.10.0 is newer than 0.9.0. A scheduled check that
      // finds nothing newer stays silent.
      if (shown) {
        setStep(Step::UpToDate, QStringLiteral("You're up to date"),
                QStringLiteral("Murmurine %1 is the newest version available.").arg(settings_.currentVersion));
      }
    } else if (shown || found->version != lastOffered_) {
      // After 0.2.0 was offered once, scheduled checks pass over it even if its download failed,
      // but 0.3.0 is offered. The memory lasts only as long as this object.
      offer(std::move(*found));
    }
  }
  emit checkFinished();
}

void UpdateManager::offer(UpdateOffer found) {
  lastOffered_ = found.version;
  pending_ = std::move(found);
  emit pendingUpdateChanged();
  setShowUpdateAlert(true);
}

void UpdateManager::replyToUpdate(Choice choice) {
  setShowUpdateAlert(false);
  // Emptying pending_ first makes a second answer find nothing, and lets checks run again after a
  // dismissal.
  std::optional<UpdateOffer> answered = std::exchange(pending_, std::nullopt);
  emit pendingUpdateChanged();
  if (answered && choice == Choice::Install) download(*answered);
}

void UpdateManager::download(const UpdateOffer& offer) {
  downloadProgress_ = 0;
  emit downloadProgressChanged();
  setStep(Step::Downloading, QStringLiteral("Downloading Update"),
          QStringLiteral("Murmurine %1").arg(offer.displayVersion));
  if (const QString problem = makeFolderPrivate(); !problem.isEmpty()) {
    fail(true, problem);
    return;
  }
  auto file = std::make_unique<PrivateFileDraft>(downloadPath(offer));
  if (!file->error().isEmpty()) {
    fail(true, QStringLiteral("The update could not be saved: %1").arg(file->error()));
    return;
  }
  // Everything receiveDownload() dereferences is set before the reply is connected. The early
  // returns above leave no download state behind.
  downloading_ = offer;
  downloadFile_ = std::move(file);
  // Binds the name in the address, even when downloadFileName() saves the file under the fixed
  // one.
  signatureCheck_ = std::make_unique<UpdateSignatureCheck>(offer.displayVersion, offer.downloadUrl.fileName());
  received_ = 0;
  downloadReply_ = network_.get(QNetworkRequest(offer.downloadUrl));
  // The network reads ahead no further than this while the file is written.
  downloadReply_->setReadBufferSize(kReadAheadBytes);
  connect(downloadReply_, &QNetworkReply::readyRead, this, &UpdateManager::receiveDownload);
  connect(downloadReply_, &QNetworkReply::finished, this, &UpdateManager::handleDownload);
}

bool UpdateManager::receiveDownload() {
  const QByteArray chunk = downloadReply_->readAll();
  if (chunk.isEmpty()) return true;
  // Tested before writing: with 1000 bytes announced and 900 received, a chunk of 150 is refused
  // whole.
  if (received_ + chunk.size() > downloading_->length) {
    stopDownload();
    fail(true, QStringLiteral("The download is larger than the update feed announced, so it was discarded."));
    return false;
  }
  if (!downloadFile_->write(chunk)) {
    // Copied first, because stopDownload() destroys the draft that holds it.
    const QString error = downloadFile_->error();
    stopDownload();
    fail(true, QStringLiteral("The update could not be saved: %1").arg(error));
    return false;
  }
  signatureCheck_->add(chunk);
  received_ += chunk.size();
  // The length is above zero here, since decodeUpdateFeed() rejects anything else.
  downloadProgress_ = double(received_) / double(downloading_->length);
  emit downloadProgressChanged();
  return true;
}

void UpdateManager::handleDownload() {
  const QNetworkReply::NetworkError error = downloadReply_->error();
  const QString errorText = downloadReply_->errorString();
  // Collects bytes left after the last readyRead. On false the failure is already shown and
  // downloading_ is empty, so nothing below may run.
  if (error == QNetworkReply::NoError && !receiveDownload()) return;
  const UpdateOffer offer = *downloading_;
  const qint64 received = received_;
  // Taken out of the members because stopDownload() resets them, while the checks below still need
  // the draft and the signature state.
  const std::unique_ptr<PrivateFileDraft> file = std::move(downloadFile_);
  const std::unique_ptr<UpdateSignatureCheck> signatureCheck = std::move(signatureCheck_);
  stopDownload();
  if (error != QNetworkReply::NoError) {
    fail(true, QStringLiteral("The update could not be downloaded: %1").arg(errorText));
  } else if (received != offer.length) {
    // Only a short download gets here, as receiveDownload() stops a long one. The draft is
    // committed only in deliver(), after length and signature have passed.
    fail(true, QStringLiteral("The download's length does not match the update feed, so it was discarded."));
  } else if (!signatureCheck->verify(offer.signature, settings_.publicKey)) {
    fail(true, QStringLiteral("The update's signature is not valid, so it was discarded."));
  } else if (const QString problem = deliver(offer, *file); !problem.isEmpty()) {
    fail(true, problem);
  } else {
    setStep(
        Step::HandedOver, QStringLiteral("Update Downloaded"),
        QStringLiteral("Murmurine %1 was verified and handed to your system to install.").arg(offer.displayVersion));
  }
}

QString UpdateManager::makeFolderPrivate() const {
  const QFileInfo folder(settings_.downloadFolder);
  // A link is refused before setPermissions(), which would change its target instead. A folder
  // that does not exist yet passes.
  if (folder.isSymLink() || (folder.exists() && !QFile::setPermissions(folder.filePath(), kPrivateFolder))) {
    return QStringLiteral("The update folder %1 cannot be made private.").arg(folder.filePath());
  }
  return {};
}

QString UpdateManager::downloadPath(const UpdateOffer& offer) const {
  return QDir(settings_.downloadFolder).filePath(downloadFileName(offer.downloadUrl));
}

QString UpdateManager::deliver(const UpdateOffer& offer, PrivateFileDraft& file) {
  // The commit comes first because handOver() is given the final path. If opening fails, the file
  // stays there and the message tells the user where.
  if (const QString error = file.commit(); !error.isEmpty()) {
    return QStringLiteral("The update could not be saved: %1").arg(error);
  }
  const QString path = downloadPath(offer);
  if (!settings_.handOver(path)) return QStringLiteral("The update was saved in %1 but could not be opened.").arg(path);
  return {};
}

void UpdateManager::stopDownload() {
  if (QNetworkReply* reply = downloadReply_) {
    // abort() emits finished, which would re-enter handleDownload() if the reply were still
    // connected.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
  downloadReply_ = nullptr;
  downloading_.reset();
  downloadFile_.reset();
  signatureCheck_.reset();
  received_ = 0;
}

void UpdateManager::cancelDownload() {
  // Without a running download this does nothing, so a late cancel cannot wipe the result of a
  // finished step.
  if (!downloadReply_) return;
  stopDownload();
  setStep(Step::None);
}

void UpdateManager::acknowledgeStep() {
  // A running download keeps its dialog; hiding it here would leave the transfer going unseen.
  if (step_ != Step::Downloading) setStep(Step::None);
}

void UpdateManager::setStep(Step step, QString title, QString message) {
  step_ = step;
  stepTitle_ = std::move(title);
  stepMessage_ = std::move(message);
  // One signal serves step, title and message, so all three are set before it.
  emit stepChanged();
}

void UpdateManager::fail(bool shown, const QString& message) {
  if (shown) {
    setStep(Step::Failed, QStringLiteral("Update Error"), message);
  } else {
    // Failures of scheduled checks go to the log and leave the current step alone. Flushing makes
    // the line appear at once even when output is piped.
    std::printf("[UpdateManager] check failed: %s\n", qPrintable(message));
    std::fflush(stdout);
  }
}

}  // namespace murmurine::core
