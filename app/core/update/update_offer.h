#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVersionNumber>
#include <optional>

namespace murmurine::core {

// The largest update file the program fetches; a feed announcing more is
// refused before anything is downloaded.
inline constexpr qint64 kMaxUpdateBytes = qint64(1) << 30;

// One release as the update feed announces it:
// {"version": "0.2.0", "url": "https://...", "length": 123, "signature": "<base64>"},
// the signature being the Ed25519 signature (Ed25519ph) of the release's
// version, its file name and the file's bytes (see update_signed_message.h).
struct UpdateOffer {
  QVersionNumber version;
  QString displayVersion;
  QUrl downloadUrl;
  qint64 length = 0;
  QByteArray signature;  // raw, 64 bytes
};

// The feed's offer; nothing, with the reason in `error`, when a member is
// missing, of the wrong type or unusable.
std::optional<UpdateOffer> decodeUpdateFeed(const QByteArray& json, QString* error);

// A release number of dot-separated whole numbers only ("0.2.0").
std::optional<QVersionNumber> parseReleaseVersion(const QString& text);

// Whether the update may be fetched from `url`: https, or plain http to
// 127.0.0.1 when `allowLoopbackHttp` (tests only) says so.
bool isAllowedUpdateUrl(const QUrl& url, bool allowLoopbackHttp);

}  // namespace murmurine::core
