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

  // The feed announces `version` with the payload's length and signature;
  // the server sends `served` as the file.
  void publish(const QString& version = QStringLiteral("0.2.0"), const QByteArray& served = {},
               const std::string& secretKey = {}, std::optional<qint64> length = std::nullopt,
               const QString& fileUrl = {}) {
    const std::string signature =
        murmurine::testing::sign_detached(payload.toStdString(), secretKey.empty() ? key.secret_key : secretKey);
    const QJsonObject feed{
        {"version", version},
        {"url", fileUrl.isEmpty() ? server.url(QLatin1String(kFilePath)) : fileUrl},
        {"length", length.value_or(payload.size())},
        {"signature", QString::fromStdString(murmurine::testing::to_base64(signature))},
    };
    server.serve(QLatin1String(kFeedPath), QJsonDocument(feed).toJson());
    server.serve(QLatin1String(kFilePath), served.isEmpty() ? payload : served);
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
