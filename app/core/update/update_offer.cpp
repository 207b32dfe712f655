/*
 * Turns feed JSON into an UpdateOffer, rejecting fields that are malformed or out of range, and
 * decides which addresses may be contacted. Decoding only requires an absolute address; callers
 * must also ask isAllowedUpdateUrl(), whose answer depends on the loopback setting.
 */
#include "core/update/update_offer.h"

#include "core/models/json_object_reader.h"

namespace murmurine::core {

std::optional<QVersionNumber> parseReleaseVersion(const QString& text) {
  qsizetype suffix = 0;
  QVersionNumber version = QVersionNumber::fromString(text, &suffix);
  // The whole text must be the number: "1.2.0-beta" stops at 5 of 10 characters and is refused, as
  // is empty text.
  if (version.isNull() || suffix != text.size()) return std::nullopt;
  return version;
}

std::optional<UpdateOffer> decodeUpdateFeed(const QByteArray& json, QString* error) {
  return decodeJsonRecord<UpdateOffer>(
      json,
      [](JsonObjectReader& reader) {
        UpdateOffer offer;
        offer.displayVersion = reader.required<QString>("version");
        if (auto version = parseReleaseVersion(offer.displayVersion)) {
          offer.version = *version;
        } else {
          reader.reject("version", "is no release number");
        }
        offer.downloadUrl = QUrl(reader.required<QString>("url"), QUrl::StrictMode);
        if (!offer.downloadUrl.isValid() || offer.downloadUrl.isRelative()) reader.reject("url", "is no address");
        offer.length = reader.required<qint64>("length");
        if (offer.length <= 0) reader.reject("length", "is not positive");
        if (offer.length > kMaxUpdateBytes) reader.reject("length", "is larger than an update may be");
        offer.signature = QByteArray::fromBase64(reader.required<QString>("signature").toLatin1(),
                                                 QByteArray::AbortOnBase64DecodingErrors);
        // Malformed Base64 decodes to an empty array, so this size test catches it too.
        if (offer.signature.size() != 64) reader.reject("signature", "is no Ed25519 signature");
        return offer;
      },
      error);
}

bool isAllowedUpdateUrl(const QUrl& url, bool allowLoopbackHttp) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == QLatin1String("https")) return true;
  // The host must match literally, so "localhost" is refused; the port does not matter.
  return allowLoopbackHttp && url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1");
}

}  // namespace murmurine::core
