/*
 * Refuses settings that cannot make a request, then builds the query as text from an ordered list,
 * so that the items keep their order and encoding.
 */
#include "core/session/google_authorization.h"

#include <QByteArrayList>
#include <utility>

namespace murmurine::core {

std::optional<QUrl> googleAuthorizationUrl(const QString& endpoint, const QString& clientId, const QString& redirectUri,
                                           const QString& state) {
  QUrl url(endpoint, QUrl::StrictMode);
  const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
  // An endpoint with a query of its own is refused because setQuery() below would replace it. QUrl
  // keeps the scheme in lower case, so "HTTPS" passes too.
  if (!url.isValid() || !web || url.host().isEmpty() || url.hasQuery() || clientId.isEmpty() || redirectUri.isEmpty()) {
    return std::nullopt;
  }
  const QList<std::pair<const char*, QString>> items{{"client_id", clientId},
                                                     {"redirect_uri", redirectUri},
                                                     {"response_type", QStringLiteral("code")},
                                                     {"scope", QStringLiteral("openid email profile")},
                                                     {"access_type", QStringLiteral("offline")},
                                                     {"state", state}};
  // Every value percent-encoded whole, so that no "&", "=", "+" or "#" in a
  // setting can change the request (a space becomes %20).
  QByteArrayList pairs;
  // A value such as "a&b" becomes "a%26b"; the keys are plain literals and need no encoding.
  for (const auto& [key, value] : items) pairs.append(key + QByteArray("=") + QUrl::toPercentEncoding(value));
  // The text is pure ASCII by now, so fromLatin1 loses nothing.
  url.setQuery(QString::fromLatin1(pairs.join('&')), QUrl::StrictMode);
  return url;
}

}  // namespace murmurine::core
