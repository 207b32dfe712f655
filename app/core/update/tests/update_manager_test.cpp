// The update manager against a local feed: a newer signed release is offered
// once and handed over only after its length and signature check; tampered,
// foreign-signed, relabelled, older, oversized and unsafe releases and feeds
// are refused.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "support/stdout_capture.h"
#include "update_rig.h"

using murmurine::core::UpdateManager;
using murmurine::core::testing::UpdateRig;
using murmurine::testing::StdoutCapture;
using Step = UpdateManager::Step;

namespace {

// qWaitFor keeps the event loop running, which the manager's network replies and timers need to
// make progress. It returns as soon as the step is reached, or false after 10 seconds.
bool waitForStep(UpdateManager& manager, Step step) {
  return QTest::qWaitFor([&] { return manager.step() == step; }, 10000);
}

// What murmurine-sign-update prints; fails the test when it fails.
QByteArray runSigningTool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral(MURMURINE_SIGN_UPDATE), arguments);
  // waitForFinished is also false when the program could not be started. A crash is told apart by
  // the exit status, because the exit code means nothing then. The caller gets an empty array in
  // each of these cases.
  if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
    qWarning() << "murmurine-sign-update" << arguments << "failed:" << tool.readAllStandardError();
    return {};
  }
  return tool.readAllStandardOutput();
}

// Everything in the folder, hidden files included.
QStringList filesIn(const QString& folder) {
  // A folder that does not exist gives an empty list too, so "nothing left behind" holds whether
  // or not the folder was ever created.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

// Each test that runs an updater builds its own UpdateRig first and the manager second. Locals are
// destroyed in reverse order, so the manager is gone before the rig and the server it talks to.
class UpdateManagerTest : public QObject {
  Q_OBJECT

 private slots:
  void aNewerSignedReleaseIsOfferedOnce() {
    UpdateRig rig;
    // The 50 ms interval lets several scheduled checks fit into the five seconds that QTRY_VERIFY
    // waits.
    UpdateManager manager(rig.settings(std::chrono::milliseconds(50)));
    // Connected before the start so that the first change of the alert is counted as well.
    QSignalSpy shown(&manager, &UpdateManager::showUpdateAlertChanged);
    manager.startUpdater();
    manager.startUpdater();  // one schedule, not two
    QVERIFY(manager.canCheckForUpdates());
    QTRY_VERIFY(manager.showUpdateAlert());
    QCOMPARE(manager.pendingVersion(), QStringLiteral("0.2.0"));
    QCOMPARE(manager.currentAppVersion(), QStringLiteral("0.1.0"));

    manager.dismissUpdate();
    manager.dismissUpdate();  // answered once
    QVERIFY(!manager.showUpdateAlert());
    QCOMPARE(manager.pendingVersion(), QString());
    // Scheduled checks go on but do not offer the dismissed release again.
    const int seen = rig.server.requestCount(UpdateRig::kFeedPath);
    // A single further request might belong to a check already under way at the dismissal, so the
    // test waits for three. If seen is 2, it goes on once the count reaches 5.
    QTRY_VERIFY(rig.server.requestCount(UpdateRig::kFeedPath) >= seen + 3);
    QCOMPARE(shown.count(), 2);  // shown, hidden
    // Nothing is downloaded until the user accepts the offer.
    QCOMPARE(rig.server.requestCount(UpdateRig::kFilePath), 0);

    // The user asking offers it again.
    manager.checkForUpdates();
    QTRY_VERIFY(manager.showUpdateAlert());
  }

  void updateVerifiesThenHandsOver() {
    UpdateRig rig;
    UpdateManager manager(rig.settings());
    manager.startUpdater();
    QTRY_VERIFY(manager.showUpdateAlert());
    manager.installUpdate();
    // The offer closes within the call itself; the download and its check go on afterwards in the
    // event loop.
    QVERIFY(!manager.showUpdateAlert());
    QVERIFY(waitForStep(manager, Step::HandedOver));
    QVERIFY(manager.stepMessage().contains(QStringLiteral("0.2.0")));
    QCOMPARE(manager.downloadProgress(), 1.0);

    const QString path = QDir(rig.downloadFolder()).filePath(QStringLiteral("murmurine_0.2.0_amd64.deb"));
    // Comparing the whole list also proves that the file was handed over once and not twice.
    QCOMPARE(rig.handedOver, QStringList{path});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), rig.payload);
    // Qt reports the current user's rights in the User flags beside the Owner flags. Masking those
    // out leaves owner, group and others, so equality means 0600 for the file and 0700 for the
    // folder.
    QCOMPARE(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(QFile::permissions(rig.downloadFolder()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    manager.acknowledgeStep();
    QCOMPARE(manager.step(), Step::None);
  }

  // A release signed with murmurine-sign-update, as a publisher signs it,
  // passes; the same file announced as a later version does not.
  void aReleaseSignedByTheToolIsHandedOver_data() {
    QTest::addColumn<QString>("announced");
    QTest::addColumn<Step>("outcome");
    QTest::newRow("as signed") << "0.3.0" << Step::HandedOver;
    QTest::newRow("relabelled") << "0.4.0" << Step::Failed;
  }
  void aReleaseSignedByTheToolIsHandedOver() {
    QFETCH(QString, announced);
    QFETCH(Step, outcome);
    UpdateRig rig;
    const QString keyFile = rig.home.filePath(QStringLiteral("secret.key"));
    const QString file = rig.home.filePath(QStringLiteral("murmurine_0.3.0_amd64.deb"));
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(rig.payload) == rig.payload.size());
    written.close();
    // keygen has to run before sign, which reads the secret key from the same file. It prints the
    // public key as base64 with white space around it that is trimmed here.
    const QByteArray publicKey = runSigningTool({QStringLiteral("keygen"), keyFile}).trimmed();
    const QByteArray members = runSigningTool({QStringLiteral("sign"), keyFile, QStringLiteral("0.3.0"), file});
    QVERIFY2(members.startsWith("\"version\": \"0.3.0\", \"length\": "), members.constData());

    // The tool prints bare members, so braces are added to make an object. The version is replaced
    // after signing: in the relabelled row the feed says 0.4.0 while the signature was made for
    // 0.3.0.
    QJsonObject feed = QJsonDocument::fromJson("{" + members + "}").object();
    feed.insert(QStringLiteral("version"), announced);
    feed.insert(QStringLiteral("url"), rig.server.url(QStringLiteral("/releases/murmurine_0.3.0_amd64.deb")));
    rig.server.serve(UpdateRig::kFeedPath, QJsonDocument(feed).toJson());
    rig.server.serve(QStringLiteral("/releases/murmurine_0.3.0_amd64.deb"), rig.payload);
    UpdateManager::Settings settings = rig.settings();
    // The rig's settings carry another key, so the one just generated must be set before the
    // manager is constructed.
    settings.publicKey = QByteArray::fromBase64(publicKey);
    UpdateManager manager(settings);
    manager.startUpdater();
    // The relabelled release is offered as well, since the mismatch only comes out once the update
    // is installed.
    QTRY_VERIFY(manager.showUpdateAlert());
    manager.installUpdate();
    QVERIFY(waitForStep(manager, outcome));
    QCOMPARE(rig.handedOver.size(), outcome == Step::HandedOver ? 1 : 0);
  }

  void anExistingDownloadFolderIsMadePrivate() {
    UpdateRig rig;
    QVERIFY(QDir().mkpath(rig.downloadFolder()));
    // The rights are set explicitly because those given by mkpath depend on the process's umask.
    // Others can now read and enter the folder, which the manager has to undo in a folder it did
    // not create.
    QVERIFY(QFile::setPermissions(rig.downloadFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                            QFile::ReadOther | QFile::ExeOther));
    UpdateManager manager(rig.settings());
    manager.startUpdater();
    QTRY_VERIFY(manager.showUpdateAlert());
    manager.installUpdate();
    QVERIFY(waitForStep(manager, Step::HandedOver));
    QVERIFY(!(QFile::permissions(rig.downloadFolder()) & (QFile::ReadOther | QFile::ExeOther)));
  }

  // Each row's text selects one of the conditions in the test below. A text that matches none
  // would publish an unspoiled release, and the wait for Failed would then time out.
  void unverifiedDownloadsAreDiscarded_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("tampered payload") << "tampered";
    QTest::newRow("signed with another key") << "foreign key";
    QTest::newRow("shorter than announced") << "short";
    QTest::newRow("longer than announced") << "long";
    QTest::newRow("an older release relabelled as newer") << "downgrade";
    QTest::newRow("another file's signature") << "renamed";
    QTest::newRow("download missing") << "missing";
  }
  void unverifiedDownloadsAreDiscarded() {
    QFETCH(QString, change);
    UpdateRig rig;
    UpdateRig::Release release;
    release.served = rig.payload;
    // Flipping one bit keeps the size the same, so the length check cannot notice it and the
    // signature check has to.
    if (change == "tampered") release.served[100] = release.served[100] ^ 0x20;
    if (change == "foreign key") release.secretKey = murmurine::testing::make_signing_key_pair().secret_key;
    // Only the announced length changes, not the bytes served: one more than the payload makes the
    // download a byte short, one less makes it a byte too long.
    if (change == "short") release.length = rig.payload.size() + 1;
    if (change == "long") release.length = rig.payload.size() - 1;
    // The file and signature of 0.1.5, as released, announced as 0.2.0.
    if (change == "downgrade") release.signedVersion = QStringLiteral("0.1.5");
    // The version is right but the signed name is for another architecture, so the signature must
    // cover the file name too.
    if (change == "renamed") release.signedFileName = QStringLiteral("murmurine_0.2.0_arm64.deb");
    // Nothing is served at this path, so the server answers 404.
    if (change == "missing") release.fileUrl = rig.server.url(QStringLiteral("/gone.deb"));
    rig.publish(release);

    UpdateManager manager(rig.settings());
    manager.startUpdater();
    // The feed is well formed in each row, so the offer appears and the failure has to come from
    // the download or its verification.
    QTRY_VERIFY(manager.showUpdateAlert());
    manager.installUpdate();
    QVERIFY(waitForStep(manager, Step::Failed));
    QCOMPARE(manager.stepTitle(), QStringLiteral("Update Error"));
    QVERIFY(rig.handedOver.isEmpty());
    QCOMPARE(filesIn(rig.downloadFolder()), QStringList());  // not even a partial file
  }

  void noOfferWithoutANewerRelease_data() {
    QTest::addColumn<QString>("version");
    QTest::newRow("older") << "0.0.9";
    QTest::newRow("the same") << "0.1.0";
    // "0.1" must compare equal to 0.1.0 as a version, though the two differ as text.
    QTest::newRow("the same, written longer") << "0.1";
  }
  void noOfferWithoutANewerRelease() {
    QFETCH(QString, version);
    UpdateRig rig;
    rig.publish({.version = version});
    UpdateManager manager(rig.settings());
    QSignalSpy checked(&manager, &UpdateManager::checkFinished);
    manager.startUpdater();
    // wait gives up after five seconds. Waiting for the end of the check matters, because the
    // alert is hidden before the check too and would prove nothing then.
    QVERIFY(checked.wait());
    QVERIFY(!manager.showUpdateAlert());
    QCOMPARE(manager.step(), Step::None);  // a scheduled check says nothing

    // The same feed now has a visible result: a check the user asked for reports that there is
    // nothing newer.
    manager.checkForUpdates();
    QVERIFY(waitForStep(manager, Step::UpToDate));
    QVERIFY(!manager.showUpdateAlert());
    QCOMPARE(manager.stepMessage(), QStringLiteral("Murmurine 0.1.0 is the newest version available."));
  }

  void unusableFeedsAreReported_data() {
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QString>("message");
    // 64 bytes give a signature of usable length, so the other rows fail on their own member and
    // not on this one. "AAAA" in the short row decodes to just 3 bytes.
    const QByteArray signature = QByteArray(64, 'A').toBase64();
    const auto feed = [&](QJsonObject changes) {
      QJsonObject members{{"version", "0.2.0"},
                          {"url", "https://a.example/x.deb"},
                          {"length", 1},
                          {"signature", QString::fromLatin1(signature)}};
      for (auto change = changes.begin(); change != changes.end(); ++change) {
        // Null marks a member to leave out, which is how the row without a length is made; other
        // values replace the default.
        if (change.value().isNull()) {
          members.remove(change.key());
        } else {
          members.insert(change.key(), change.value());
        }
      }
      return QJsonDocument(members).toJson();
    };
    QTest::newRow("not JSON") << QByteArray("<html>") << "The update feed is not valid";
    QTest::newRow("a pre-release version") << feed({{"version", "0.2.0-beta"}}) << "version";
    QTest::newRow("a short signature") << feed({{"signature", "AAAA"}}) << "signature";
    QTest::newRow("no length") << feed({{"length", QJsonValue::Null}}) << "length";
    QTest::newRow("a length beyond the largest update")
        << feed({{"length", double(qint64(1) << 40)}}) << "length is larger than an update may be";
    QTest::newRow("a relative download address") << feed({{"url", "x.deb"}}) << "url";
    // Plain http is accepted from the loopback server in the other tests, so it is the foreign
    // host that makes this address unusable.
    QTest::newRow("a plain http download elsewhere") << feed({{"url", "http://a.example/x.deb"}}) << "not https";
  }
  void unusableFeedsAreReported() {
    QFETCH(QByteArray, feed);
    QFETCH(QString, message);
    UpdateRig rig;
    rig.server.serve(UpdateRig::kFeedPath, feed);
    UpdateManager manager(rig.settings());
    {
      // The block limits the capture to the scheduled check, which reports its failure on standard
      // output. The check the user asks for afterwards shows it as a step with a message.
      StdoutCapture output;
      QSignalSpy checked(&manager, &UpdateManager::checkFinished);
      manager.startUpdater();
      QVERIFY(checked.wait());
      QVERIFY(QByteArray::fromStdString(output.text()).startsWith("[UpdateManager] check failed: "));
    }
    manager.checkForUpdates();
    QVERIFY(waitForStep(manager, Step::Failed));
    QVERIFY2(manager.stepMessage().contains(message), qPrintable(manager.stepMessage()));
    QVERIFY(!manager.showUpdateAlert());
    QCOMPARE(rig.server.requestCount(UpdateRig::kFilePath), 0);
  }

  // An empty feedUrl keeps the rig's own loopback address. Its port differs from run to run, so
  // the expected line stops right before it.
  void unsafeSettingsRefuseTheStart_data() {
    QTest::addColumn<QString>("feedUrl");
    QTest::addColumn<bool>("allowLoopbackHttp");
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain http without the test switch")
        << "" << false << true << QByteArray("[UpdateManager] start failed: the update feed http://127.0.0.1:");
    // The switch is on here and the host is still refused: the name localhost does not count as
    // the loopback address 127.0.0.1.
    QTest::newRow("plain http to another host") << "http://localhost:1/feed.json" << true << true
                                                << QByteArray("[UpdateManager] start failed: the update feed http://");
    QTest::newRow("no public key") << "" << true << false
                                   << QByteArray("[UpdateManager] start failed: no usable public key");
  }
  void unsafeSettingsRefuseTheStart() {
    QFETCH(QString, feedUrl);
    QFETCH(bool, allowLoopbackHttp);
    QFETCH(bool, withKey);
    QFETCH(QByteArray, line);
    UpdateRig rig;
    UpdateManager::Settings settings = rig.settings();
    if (!feedUrl.isEmpty()) settings.feedUrl = QUrl(feedUrl);
    settings.allowLoopbackHttp = allowLoopbackHttp;
    if (!withKey) settings.publicKey.clear();
    UpdateManager manager(settings);
    StdoutCapture output;
    manager.startUpdater();
    const QByteArray written = QByteArray::fromStdString(output.text());
    // The output is read straight after the call, so the refusal has to be written before
    // startUpdater returns, and as one line only.
    QVERIFY2(written.startsWith(line) && written.count('\n') == 1, written.constData());
    QVERIFY(!manager.canCheckForUpdates());
    manager.checkForUpdates();
    // A request sent in spite of the refusal would need the event loop and some time to arrive;
    // without this wait the count would be zero either way.
    QTest::qWait(200);
    QCOMPARE(rig.server.requestCount(UpdateRig::kFeedPath), 0);
  }

  void theDefaultFeedIsHttpsAndTheEnvironmentCanReplaceIt() {
    QVERIFY(UpdateManager::defaultSettings().feedUrl.scheme() == QLatin1String("https"));
    // Set after the first call and seen by the second, so the variable is read at each call and
    // not remembered. It belongs to the whole process and is removed again for the tests that
    // follow.
    qputenv("MURMURINE_UPDATE_FEED_URL", "https://updates.example/feed.json");
    QCOMPARE(UpdateManager::defaultSettings().feedUrl, QUrl(QStringLiteral("https://updates.example/feed.json")));
    qunsetenv("MURMURINE_UPDATE_FEED_URL");
  }

  void aDownloadCanBeCancelled() {
    UpdateRig rig;
    // The release has to be published again after the payload grows, so that the feed and the
    // served file match it. The size keeps the download from finishing before it is cancelled.
    rig.payload = rig.payload.repeated(200);  // about 10 MB
    rig.publish();
    UpdateManager manager(rig.settings());
    manager.startUpdater();
    QTRY_VERIFY(manager.showUpdateAlert());
    manager.installUpdate();
    QCOMPARE(manager.step(), Step::Downloading);
    manager.acknowledgeStep();  // the download's dialog closes only by cancelling
    QCOMPARE(manager.step(), Step::Downloading);
    manager.cancelDownload();
    QCOMPARE(manager.step(), Step::None);
    // Gives leftover network events time to be handled, so a cancelled download that still wrote a
    // file or handed one over would show up in the checks below.
    QTest::qWait(300);
    QVERIFY(rig.handedOver.isEmpty());
    QCOMPARE(filesIn(rig.downloadFolder()), QStringList());
  }
};

// Creates an application object without a display, which is enough for the event loop that the
// network, the timers and the waits above depend on.
QTEST_GUILESS_MAIN(UpdateManagerTest)
#include "update_manager_test.moc"
