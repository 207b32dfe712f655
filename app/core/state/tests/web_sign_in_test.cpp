// The web sign-in's request to Google and the one callback that may answer it.

#include <QTest>

#include "core/session/google_authorization.h"
#include "core/session/pending_sign_in.h"

using namespace murmurine::core;

// Qt Test runs each private slot as one test, and a slot ending in _data supplies the rows for the
// test of the same name. The pending sign-in is given its times as arguments, so expiry is tested
// without waiting.
class WebSignInTest : public QObject {
  Q_OBJECT

 private slots:
  // The client id holds "&" and "=" on purpose. Left unescaped, "id&x=1" would end the client_id
  // item early and add an item x=1; escaped, it stays one value, id%26x%3D1. The state "s-_1"
  // needs no escaping and passes through unchanged.
  void authorizationRequestCarriesItsItemsInOrder() {
    const std::optional<QUrl> url = googleAuthorizationUrl(
        QStringLiteral("https://accounts.example.test/o/oauth2/v2/auth"), QStringLiteral("id&x=1"),
        QStringLiteral("https://murmurine.app/auth/google"), QStringLiteral("s-_1"));
    QVERIFY(url);
    QCOMPARE(url->toString(QUrl::FullyEncoded),
             QStringLiteral("https://accounts.example.test/o/oauth2/v2/auth?client_id=id%26x%3D1"
                            "&redirect_uri=https%3A%2F%2Fmurmurine.app%2Fauth%2Fgoogle&response_type=code"
                            "&scope=openid%20email%20profile&access_type=offline&state=s-_1"));
  }

  // Each row spoils one setting and keeps the other two usable, so a refusal can be put down to
  // that setting alone.
  void authorizationRequestNeedsUsableSettings_data() {
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<QString>("redirect");
    const QString endpoint = QStringLiteral("https://accounts.example.test/auth");
    const QString redirect = QStringLiteral("https://murmurine.app/auth/google");
    QTest::newRow("no client id") << endpoint << QString() << redirect;
    QTest::newRow("no redirect") << endpoint << "id" << QString();
    QTest::newRow("empty endpoint") << QString() << "id" << redirect;
    QTest::newRow("relative endpoint") << "/o/oauth2/v2/auth"
                                       << "id" << redirect;
    QTest::newRow("not the web") << "file:///etc/passwd"
                                 << "id" << redirect;
    QTest::newRow("endpoint with a query") << "https://a.example/auth?x=1"
                                           << "id" << redirect;
  }
  void authorizationRequestNeedsUsableSettings() {
    QFETCH(QString, endpoint);
    QFETCH(QString, clientId);
    QFETCH(QString, redirect);
    QVERIFY(!googleAuthorizationUrl(endpoint, clientId, redirect, QStringLiteral("s")));
  }

  void onlyAnAnswerToAPendingSignInIsTaken() {
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    const auto answer = [](const QString& state) {
      return QUrl(QStringLiteral("murmurine://auth?code=c&state=%1").arg(state));
    };
    PendingSignIn pending;
    // Before any start there is no state to match, and a callback that leaves the state out must
    // not count as matching that absence.
    QVERIFY(!pending.take(QUrl(QStringLiteral("murmurine://auth?code=c")), start));

    // Two presses: either tab's answer counts, each once.
    const QString first = pending.start(start);
    const QString second = pending.start(start.addSecs(60));
    // The state is text of 6 bits a character: 42 characters hold only 252 bits, so 256 bits need
    // 43.
    QCOMPARE(second.size(), 43);  // 256 random bits
    QVERIFY(first != second);
    // State missing, empty or unknown: each is refused, and a refusal must not use up the sign-ins
    // still pending, since both are taken further down.
    for (const char* refused : {"murmurine://auth?code=c", "murmurine://auth",
                                "murmurine://auth?code=c&state=", "murmurine://auth?code=c&state=other"}) {
      QVERIFY2(!pending.take(QUrl(QString::fromLatin1(refused)), start), refused);
    }
    // The last second of the lifetime still counts: an answer exactly kLifetimeSecs after the
    // start is taken, one second more is too late, as the end of this test shows.
    QVERIFY(pending.take(answer(first), start.addSecs(PendingSignIn::kLifetimeSecs)));
    QVERIFY(!pending.take(answer(first), start));  // one shot
    QVERIFY(pending.isPending());
    QVERIFY(pending.take(answer(second), start.addSecs(60)));
    QVERIFY(!pending.isPending());

    // Two sign-ins started at the same moment, so cancelling one by its state has to leave the
    // other in place.
    const QString late = pending.start(start);
    const QString cancelled = pending.start(start);
    pending.cancel(cancelled);
    QVERIFY(!pending.take(answer(cancelled), start));
    QVERIFY(!pending.take(answer(late), start.addSecs(PendingSignIn::kLifetimeSecs + 1)));
    // isPending is given no time, so it can turn false here only because the refused late answer
    // also dropped its expired entry.
    QVERIFY(!pending.isPending());
  }
};

QTEST_GUILESS_MAIN(WebSignInTest)
#include "web_sign_in_test.moc"
