// The history file: round trip, the rule for a file that cannot be used, the
// order of overlapping saves, and the file's privacy.

#include "core/state/history_store.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using murmurine::core::HistoryStore;
using murmurine::core::TranscriptionHistoryEntry;

namespace {

// Each entry gets a new random id, so two entries with the same text still differ. The fixed time
// ends in 123 milliseconds, so the round trip below only compares equal if the file keeps
// fractions of a second.
TranscriptionHistoryEntry entry(const QString& text) {
  return {QUuid::createUuid(),
          text,
          QDateTime::fromMSecsSinceEpoch(1765000000123, Qt::UTC),
          QStringLiteral("Editor"),
          QStringLiteral("org.example.Editor"),
          2.5};
}

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file closes when this returns, so the bytes are on disk before a store opens the path. A
// failed QVERIFY leaves only this helper; the calling test runs on with the failure recorded.
void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

mode_t modeOf(const QString& path) {
  // Starts zeroed, so a failed stat yields mode 0, which matches neither of the expected modes.
  struct stat info {};
  ::stat(QFile::encodeName(path).constData(), &info);
  return info.st_mode & 0777;
}

}  // namespace

class HistoryStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(dir_.isValid());
    // All tests share one temporary folder, so the store's own subfolder goes before each. A store
    // that saves first must therefore create it.
    QDir(folder()).removeRecursively();
  }

  void aMissingFileIsNoHistory() {
    HistoryStore store(path());
    QVERIFY(!store.load());
    QVERIFY(!QFile::exists(path()));
  }

  void savedEntriesReadBackInOrderIntoAPrivateFile() {
    const QList<TranscriptionHistoryEntry> entries{entry("newest"), entry("older")};
    {
      HistoryStore store(path());
      store.save(entries);
      store.flush();
    }
    QCOMPARE(modeOf(folder()), mode_t(0700));
    QCOMPARE(modeOf(path()), mode_t(0600));
    // A second store has to read the file, so nothing the first one held in memory can satisfy the
    // comparison.
    HistoryStore store(path());
    QCOMPARE(store.load(), std::optional(entries));
  }

  void aFileThatCannotBeUsedIsSetAsideBeforeAnythingIsWritten_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not JSON") << QByteArray("{oops");
    QTest::newRow("an element without targetApp")
        << QByteArray(R"([{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"a","timestamp":1}])");
    QTest::newRow("an object") << QByteArray("{}");
  }
  void aFileThatCannotBeUsedIsSetAsideBeforeAnythingIsWritten() {
    QFETCH(QByteArray, bytes);
    QDir().mkpath(folder());
    write(path(), bytes);
    HistoryStore store(path());
    QVERIFY(!store.load());
    QVERIFY(!QFile::exists(path()));
    const QStringList aside = QDir(folder()).entryList({QStringLiteral("history.json.unreadable-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    // The set-aside copy must hold the original bytes exactly; it is compared again after a later
    // save.
    QCOMPARE(contents(folder() + QLatin1Char('/') + aside[0]), bytes);

    store.save({entry("fresh")});
    store.flush();
    QCOMPARE(store.load()->size(), 1);
    QCOMPARE(contents(folder() + QLatin1Char('/') + aside[0]), bytes);
  }

  void theNewestOfOverlappingSavesWins() {
    HistoryStore store(path());
    QList<TranscriptionHistoryEntry> entries;
    for (int i = 0; i < 200; ++i) {
      entries.prepend(entry(QString::number(i)));
      // No flush between the saves, so they may overlap. Each list is one longer than the last,
      // newest first, which puts "199" at the front.
      store.save(entries);
    }
    store.save({});  // cleared last: stays cleared
    store.flush();
    QCOMPARE(contents(path()), QByteArray("[]"));
    store.save(entries);
    store.flush();
    QCOMPARE(store.load()->size(), 200);
    QCOMPARE(store.load()->first().text, QStringLiteral("199"));
  }

  void pendingSavesAreWrittenWhenTheStoreGoes() {
    {
      HistoryStore store(path());
      // No flush here: the destructor at the end of the block has to write it.
      store.save({entry("last words")});
    }
    QCOMPARE(HistoryStore(path()).load()->first().text, QStringLiteral("last words"));
  }

 private:
  QString folder() const { return dir_.filePath(QStringLiteral("Murmurine")); }
  QString path() const { return folder() + QStringLiteral("/history.json"); }

  QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(HistoryStoreTest)
#include "history_store_test.moc"
