#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include "core/update/update_manager.h"
#include "local_feed_server.h"
#include "support/update_signing.h"

namespace murmurine::core::testing {

// A release of 0.2.0 on a local feed, signed with the rig's own key, and an
// update manager at version 0.1.0 that checks it over plain http on
// 127.0.0.1 and records what it hands over.
struct UpdateRig {
  static constexpr auto kFeedPath = "/feed.json";
  static constexpr auto kFilePath = "/murmurine_0.2.0_amd64.deb";

  LocalFeedServer server;
  QTemporaryDir home;
  murmurine::testing::SigningKeyPair key = murmurine::testing::make_signing_key_pair();
  QByteArray payload = QByteArray("a new Murmurine package\n").repeated(2000);
  QStringList handedOver;

  UpdateRig() { publish(); }

  // What the feed announces and the server sends; by default the payload,
  // signed as release 0.2.0 of the file at kFilePath with the rig's key.
  struct Release {
    QString version = QStringLiteral("0.2.0");
    QByteArray served{};  // empty: the payload
    std::string secretKey{};
    std::optional<qint64> length{};
    QString fileUrl{};
    // What the signature binds, when it differs from what the feed says.
    QString signedVersion{};
    QString signedFileName{};
  };

  void publish() { publish(Release{}); }
  void publish(const Release& release) {
    const QString fileUrl = release.fileUrl.isEmpty() ? server.url(QLatin1String(kFilePath)) : release.fileUrl;
    const QString signedVersion = release.signedVersion.isEmpty() ? release.version : release.signedVersion;
    const QString signedFileName = release.signedFileName.isEmpty() ? QUrl(fileUrl).fileName() : release.signedFileName;
    const std::string signature = murmurine::testing::sign_update(
        signedVersion.toStdString(), signedFileName.toStdString(), payload.toStdString(),
        release.secretKey.empty() ? key.secret_key : release.secretKey);
    const QJsonObject feed{
        {"version", release.version},
        {"url", fileUrl},
        {"length", release.length.value_or(payload.size())},
        {"signature", QString::fromStdString(murmurine::testing::to_base64(signature))},
    };
    server.serve(QLatin1String(kFeedPath), QJsonDocument(feed).toJson());
    server.serve(QLatin1String(kFilePath), release.served.isEmpty() ? payload : release.served);
  }

  QString downloadFolder() const { return home.filePath(QStringLiteral("cache/Murmurine/updates")); }

  UpdateManager::Settings settings(std::chrono::milliseconds checkInterval = std::chrono::hours(1)) {
    return UpdateManager::Settings{
        .feedUrl = QUrl(server.url(QLatin1String(kFeedPath))),
        .publicKey = QByteArray::fromStdString(key.public_key),
        .currentVersion = QStringLiteral("0.1.0"),
        .downloadFolder = downloadFolder(),
        .handOver =
            [this](const QString& path) {
              handedOver << path;
              return true;
            },
        .checkInterval = checkInterval,
        .allowLoopbackHttp = true,
    };
  }
};

}  // namespace murmurine::core::testing
