/*
 * Checks how the claims in a token's middle segment are read and when they count as expired.
 * Tokens are put together from a JSON payload between a dummy header and signature, so only the
 * payload and the number of dots matter to the outcome. One table lists tokens that must decode,
 * the other lists tokens that must fail together with the start of the error text.
 */
#include "core/session/claims_decoder.h"

#include <QTest>

using murmurine::core::ClaimsBundle;
using murmurine::core::decodeClaims;

namespace {

// Leaves out the padding, as tokens normally do. The "already padded" row encodes its payload
// itself for that reason.
QString base64Url(const QByteArray& json) {
  return QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace

class ClaimsDecoderTest : public QObject {
  Q_OBJECT

 private slots:
  void decodes_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<ClaimsBundle>("expected");
    const QString all = base64Url(R"({"sub":"u1","email":"a@b.c","machine_id":"m","exp":1000,"name":"x"})");
    // The extra "name" claim is ignored, and the optional machine id and expiry are filled in.
    QTest::newRow("every claim") << "h." + all + ".s" << ClaimsBundle{"u1", "a@b.c", "m", 1000};
    QTest::newRow("two segments and a final dot")
        << "h." + base64Url(R"({"sub":"u1","email":"a@b.c"})") + "." << ClaimsBundle{"u1", "a@b.c"};
    // This payload's base64 holds both "+" and "/".
    QTest::newRow("url alphabet") << "h." + base64Url(R"({"sub":">>>~~~?","email":"e"})") + ".s"
                                  << ClaimsBundle{">>>~~~?", "e"};
    QTest::newRow("already padded")
        << "h." +
               QString::fromLatin1(QByteArray(R"({"sub":"u","email":"e1"})").toBase64(QByteArray::Base64UrlEncoding)) +
               ".s"
        << ClaimsBundle{"u", "e1"};
  }
  void decodes() {
    QFETCH(QString, token);
    QFETCH(ClaimsBundle, expected);
    QString error;
    const std::optional<ClaimsBundle> claims = decodeClaims(token, &error);
    QVERIFY2(claims, qPrintable(error));
    QCOMPARE(*claims, expected);
  }

  void refuses_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("error");
    QTest::newRow("no dot") << "abc"
                            << "JWT must have three dot-separated segments";
    QTest::newRow("three dots") << "a.b.c.d"
                                << "JWT must have three dot-separated segments";
    // A single base64 character holds six bits, too few for one byte.
    QTest::newRow("one character") << "h.e.s"
                                   << "Failed to base64url-decode JWT payload";
    QTest::newRow("asterisk") << "h.ab*d.s"
                              << "Failed to base64url-decode JWT payload";
    // Empty text is valid base64, so this fails one step later, at reading the claims.
    QTest::newRow("empty payload") << "h..s"
                                   << "Failed to decode claims: ";
    QTest::newRow("no email") << "h." + base64Url(R"({"sub":"u"})") + ".s"
                              << "Failed to decode claims: ";
    QTest::newRow("exp as text") << "h." + base64Url(R"({"sub":"u","email":"e","exp":"9"})") + ".s"
                                 << "Failed to decode claims: ";
  }
  void refuses() {
    QFETCH(QString, token);
    QFETCH(QString, error);
    QString reported;
    QVERIFY(!decodeClaims(token, &reported));
    QVERIFY2(reported.startsWith(error), qPrintable(reported));
  }

  void expiresAfterItsWholeSecond() {
    // This is 1000.7 seconds. An expiry of 999 has passed, while 1000 still holds until its second
    // is over. Without an expiry the claims do not expire.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1000700, Qt::UTC);
    QVERIFY(ClaimsBundle({"u", "e", std::nullopt, 999}).isExpired(now));
    QVERIFY(!ClaimsBundle({"u", "e", std::nullopt, 1000}).isExpired(now));
    QVERIFY(!ClaimsBundle({"u", "e"}).isExpired(now));
  }
};

QTEST_GUILESS_MAIN(ClaimsDecoderTest)
#include "claims_decoder_test.moc"
