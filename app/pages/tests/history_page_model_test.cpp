/*
 * Checks that the history page shows the front of a longer list and grows it by 50 rows when the
 * last shown row comes on screen. The tests change a record list and then compare the rows, limit
 * and signals of the model on top of it. Most of them go through Page, which wires list, model,
 * consistency tester and reset spy together; the last two drive ListPrefixModel directly with
 * limits of their own. Rows are matched by entry id, so a reset is accepted just where a long
 * front is reordered wholesale.
 */
#include "pages/models/history_page_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "core/models/record_list_model.h"

using murmurine::core::RecordListModel;
using murmurine::core::TranscriptionHistoryEntry;
using murmurine::core::uuidText;
using murmurine::pages::HistoryPageModel;
using murmurine::pages::ListPrefixModel;

namespace {

// Each call makes a fresh id, so two entries with the same number still count as different rows.
TranscriptionHistoryEntry entry(int number) {
  return {.id = QUuid::createUuid(), .text = QStringLiteral("entry %1").arg(number)};
}

QList<TranscriptionHistoryEntry> entries(int count) {
  QList<TranscriptionHistoryEntry> made;
  for (int i = 0; i < count; ++i) made.append(entry(i));
  return made;
}

// Looks the role up by its name, so the same helper reads both the source list and the model over
// it.
QString idOf(const QAbstractItemModel& model, int row) {
  return model.data(model.index(row, 0), model.roleNames().key("id")).toString();
}

QString textOf(const QAbstractItemModel& model, int row) {
  return model.data(model.index(row, 0), model.roleNames().key("text")).toString();
}

// A history model shown through the page's model, checked on every change.
struct Page {
  // The members, tester included, exist before this body runs, so the tester also watches
  // setSource(). Attaching the source may reset the model; clearing the spy makes later counts
  // cover just the test's own changes.
  explicit Page(int entryCount) {
    history.replaceAll(entries(entryCount));
    model.setSource(&history);
    resets.clear();
  }
  // Takes the id from the page's model, not from the history, so row must be one that is shown at
  // the moment.
  void scrollTo(int row) { model.loadMoreIfNeeded(idOf(model, row)); }

  // Declared first so that it is destroyed last: the model points at it, and the tester and the
  // spy point at the model.
  RecordListModel<TranscriptionHistoryEntry> history;
  HistoryPageModel model;
  // QtTest mode turns a broken model rule, such as a wrong row count after an insert, into a
  // failure of the running test.
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
  QSignalSpy resets{&model, &QAbstractItemModel::modelReset};
};

}  // namespace

class HistoryPageModelTest : public QObject {
  Q_OBJECT

 private slots:
  // Which row comes on screen, and how many rows show after it.
  void loadsMoreWhenTheLastShownRowComesOnScreen_data() {
    QTest::addColumn<int>("entryCount");
    QTest::addColumn<QList<int>>("rowsOnScreen");
    QTest::addColumn<QList<int>>("countsAfter");
    QTest::newRow("empty") << 0 << QList<int>() << QList<int>();
    QTest::newRow("30 entries") << 30 << QList<int>{29, 0} << QList<int>{30, 30};
    // Row 0 is not the last shown, so 50 stay. Row 49 is, giving 100; asked again it no longer is,
    // so nothing grows. Row 99 would give 150 but only 120 entries exist, and row 119 has nothing
    // after it.
    QTest::newRow("120 entries") << 120 << QList<int>{0, 49, 49, 99, 119} << QList<int>{50, 100, 100, 120, 120};
    QTest::newRow("exactly 50") << 50 << QList<int>{49} << QList<int>{50};
  }
  void loadsMoreWhenTheLastShownRowComesOnScreen() {
    QFETCH(int, entryCount);
    QFETCH(QList<int>, rowsOnScreen);
    QFETCH(QList<int>, countsAfter);
    Page page(entryCount);
    QCOMPARE(page.model.rowCount(), qMin(entryCount, 50));
    for (qsizetype i = 0; i < rowsOnScreen.size(); ++i) {
      page.scrollTo(rowsOnScreen[i]);
      QCOMPARE(page.model.rowCount(), countsAfter[i]);
    }
    for (int row = 0; row < page.model.rowCount(); ++row) QCOMPARE(idOf(page.model, row), idOf(page.history, row));
    // Growth has to arrive as inserted rows: a reset would make a view lose its scroll position.
    QCOMPARE(page.resets.count(), 0);
  }

  void anUnknownOrEmptyIdLoadsNothing() {
    Page page(120);
    page.model.loadMoreIfNeeded(QString());
    page.model.loadMoreIfNeeded(uuidText(QUuid::createUuid()));
    QCOMPARE(page.model.rowCount(), 50);
  }

  // A dictation that completes adds its row at the top; the oldest shown row
  // makes room for it, row by row.
  void aNewEntryPushesTheOldestShownRowOut() {
    Page page(120);
    // Entry 49 sits here at first. After the prepend, entry 999 is row 0, entry 48 is row 49 and
    // entry 49 has moved out to row 50.
    const QString oldestShown = idOf(page.model, 49);
    QSignalSpy inserted(&page.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&page.model, &QAbstractItemModel::rowsRemoved);
    page.history.prepend(entry(999));
    QCOMPARE(page.model.rowCount(), 50);
    QCOMPARE(textOf(page.model, 0), QStringLiteral("entry 999"));
    QCOMPARE(idOf(page.model, 49), idOf(page.history, 49));
    QVERIFY(idOf(page.model, 49) != oldestShown);
    QCOMPARE(inserted.count(), 1);
    // Argument 1 of rowsInserted is the first new row.
    QCOMPARE(inserted[0][1].toInt(), 0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(page.resets.count(), 0);
  }

  // 30 entries are below the limit of 50, so the new row pushes nothing out.
  void aShortHistoryShowsANewEntryToo() {
    Page page(30);
    page.history.prepend(entry(999));
    QCOMPARE(page.model.rowCount(), 31);
    QCOMPARE(textOf(page.model, 0), QStringLiteral("entry 999"));
  }

  // Clearing from 150 shown falls back to 50, so entries that come later
  // show 50 at a time again.
  void clearingFallsBackToTheFirstPage() {
    Page page(200);
    page.scrollTo(49);
    page.scrollTo(99);
    QCOMPARE(page.model.limit(), 150);
    page.history.clear();
    QCOMPARE(page.model.rowCount(), 0);
    QCOMPARE(page.model.limit(), 50);
    // With the limit still at 150 all 120 entries would show at once.
    page.history.replaceAll(entries(120));
    QCOMPARE(page.model.rowCount(), 50);
  }

  void removingEntriesShrinksTheLimitToTheirCount() {
    Page page(200);
    page.scrollTo(49);
    page.scrollTo(99);
    page.history.replaceAll(page.history.items().mid(0, 120));
    QCOMPARE(page.model.limit(), 120);
    QCOMPARE(page.model.rowCount(), 120);
  }

  // Rows follow their entries by id: the rows of the entries that stay keep
  // their place in the view (no reset) and their data.
  void rowsFollowTheirEntriesById() {
    RecordListModel<TranscriptionHistoryEntry> history;
    history.replaceAll(entries(5));
    ListPrefixModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setLimit(3);
    model.setSource(&history);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Entries 0 1 2 3 4 become 2 0 3 4. In the front of three, entry 1 leaves, 2 and 0 trade
    // places and 3 comes up from beyond the limit; entry 4 stays outside at row 3.
    QList<TranscriptionHistoryEntry> reordered = history.items();
    reordered.swapItemsAt(0, 2);
    reordered.removeAt(1);
    history.replaceAll(reordered);
    QCOMPARE(model.rowCount(), 3);
    for (int row = 0; row < 3; ++row) QCOMPARE(textOf(model, row), textOf(history, row));

    TranscriptionHistoryEntry edited = history.items()[3];
    edited.text = QStringLiteral("beyond the prefix");
    history.replaceAt(3, edited);
    edited = history.items()[1];
    edited.text = QStringLiteral("edited");
    history.replaceAt(1, edited);
    QCOMPARE(textOf(model, 1), QStringLiteral("edited"));
    QVERIFY(!changed.isEmpty());
    // The edit of row 3 lies outside the front, so no change signal may start there; the check
    // above makes sure this loop has signals to look at.
    for (const QList<QVariant>& signal : changed) QVERIFY(signal[0].value<QModelIndex>().row() < 3);

    // A limit above the entry count shows just the 4 entries there are, and neither this change
    // nor the one to 0 may reset.
    model.setLimit(10);
    QCOMPARE(model.rowCount(), 4);
    model.setLimit(0);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(resets.count(), 0);
  }

  // A long front reordered wholesale is one reset; a new entry in front of
  // it is still one inserted row.
  void aLongFrontFollowsItsSourceInOneStep() {
    RecordListModel<TranscriptionHistoryEntry> history;
    history.replaceAll(entries(3000));
    ListPrefixModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setLimit(2000);
    model.setSource(&history);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // The front held entries 0 to 1999 and now holds 2999 down to 1000, so half of its rows leave
    // and the rest turn round.
    QList<TranscriptionHistoryEntry> reversed = history.items();
    std::reverse(reversed.begin(), reversed.end());
    history.replaceAll(reversed);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 2000);
    for (int row : {0, 999, 1999}) QCOMPARE(idOf(model, row), idOf(history, row));

    history.prepend(entry(-1));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.rowCount(), 2000);
    QCOMPARE(textOf(model, 0), QStringLiteral("entry -1"));
    QCOMPARE(idOf(model, 1999), idOf(history, 1999));
  }
};

QTEST_MAIN(HistoryPageModelTest)
#include "history_page_model_test.moc"
