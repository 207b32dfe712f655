/*
 * Checks that RecordListModel reaches the right contents and also tells its views about it
 * correctly. TestedModel wires a model to a contract tester, a counter of count signals and a
 * ModelMirror, which rebuilds the rows from signals alone. A test changes the model, then compares
 * the items with the expected list and the mirror with a fresh reading, so a right result
 * announced wrongly still fails. The mirror's counters show how the change was announced: as row
 * edits or as one reset.
 */
#include "core/models/record_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace murmurine::core;

namespace {

// Follows a model only through its row signals, reading the values of
// inserted and changed rows; a missing or wrong signal leaves it out of step
// with the model.
class ModelMirror {
 public:
  // The lambdas capture this and have no context object, so the mirror must stay at its address
  // and the model must emit nothing once the mirror is gone. The snapshot is taken before
  // connecting.
  explicit ModelMirror(QAbstractItemModel& model) : model_(model), rows(readAll()) {
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
      // The signal comes after the model has changed, so the new rows can be read at their final
      // places. Going upwards keeps each insertion index right.
      for (int row = first; row <= last; ++row) rows.insert(row, read(row));
      inserted += last - first + 1;
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
      rows.remove(first, last - first + 1);
      removed += last - first + 1;
    });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                     [this](const QModelIndex&, int first, int last, const QModelIndex&, int destination) {
                       const int size = last - first + 1;
                       const QList<QVariantList> block = rows.mid(first, size);
                       rows.remove(first, size);
                       // The destination is counted before the block is taken out. Moving row 0 of
                       // three to the end arrives as destination 3, and with one row removed the
                       // block belongs at 2; a move towards the front needs no correction.
                       const int to = destination > first ? destination - size : destination;
                       for (int i = 0; i < size; ++i) rows.insert(to + i, block[i]);
                     });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                       // The whole row is read again whatever roles the signal names. A row
                       // announced twice is counted twice, so superfluous signals show in changed.
                       for (int row = topLeft.row(); row <= bottomRight.row(); ++row) rows[row] = read(row);
                       changed += bottomRight.row() - topLeft.row() + 1;
                     });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [this] {
      ++resets;
      // A reset brings no row details, so the mirror starts over from the model. That would hide
      // wrong row signals, which is why resets are counted and checked.
      rows = readAll();
    });
  }

  // Every role's value of every row, as the model shows them now.
  QList<QVariantList> readAll() const {
    QList<QVariantList> all;
    for (int row = 0; row < model_.rowCount(); ++row) all.append(read(row));
    return all;
  }

 private:
  QVariantList read(int row) const {
    QVariantList values;
    // The values follow the hash's own key order, which has no meaning; rows are only compared
    // with rows read in the same way.
    for (int role : model_.roleNames().keys()) values.append(model_.index(row, 0).data(role));
    return values;
  }

  // Must stay declared before rows: members are initialised in declaration order, and the
  // initialiser of rows reads through this reference.
  QAbstractItemModel& model_;

 public:
  QList<QVariantList> rows;
  int inserted = 0;
  int removed = 0;
  int changed = 0;
  int resets = 0;
};

// "a:1 b:2" is two entries with the ids a and b and the match texts 1 and 2.
QList<DictionaryEntry> entries(const QString& text) {
  QList<DictionaryEntry> list;
  // Skipping empty parts makes "" an empty list instead of one entry with an empty id.
  for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
    list.append(DictionaryEntry{item.section(u':', 0, 0), item.section(u':', 1, 1), "r"});
  }
  return list;
}

// `count` entries with the ids 0, 1, 2 ... and their number as match text.
QList<DictionaryEntry> numberedEntries(int count) {
  QList<DictionaryEntry> list;
  for (int i = 0; i < count; ++i) list.append(DictionaryEntry{QString::number(i), QString::number(i), "r"});
  return list;
}

// The role names in the order of their roles.
QList<QByteArray> roleNamesInOrder(const QAbstractItemModel& model) {
  const QHash<int, QByteArray> names = model.roleNames();
  // The hash has no order of its own, so the role numbers are sorted to recover one.
  QList<int> roles = names.keys();
  std::sort(roles.begin(), roles.end());
  QList<QByteArray> ordered;
  for (int role : roles) ordered.append(names[role]);
  return ordered;
}

// Holds a filled model with its observers. The members are built in declaration order before the
// constructor body runs, so the tester and the spy see the initial fill while the mirror does not.
// The observers come after the model and are therefore destroyed before it.
struct TestedModel {
  TestedModel(const QList<DictionaryEntry>& initial = {}) {
    model.replaceAll(initial);
    // Created after the fill, so its snapshot holds the initial rows and its counters start at
    // zero.
    mirror = std::make_unique<ModelMirror>(model);
    // The spy was already listening during the fill; its signal must not count towards the test.
    countChanges.clear();
  }
  RecordListModel<DictionaryEntry> model;
  // Checks the general rules of item models whenever the model signals a change, and reports a
  // breach as a test failure.
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
  std::unique_ptr<ModelMirror> mirror;
  QSignalSpy countChanges{&model, &RecordListModelBase::countChanged};
};

const TranscriptionHistoryEntry kDictation{QUuid::fromString(u"{6f9619ff-8b86-d011-b42d-00c04fc964ff}"),
                                           "hello",
                                           QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC),
                                           "Editor",
                                           std::nullopt,
                                           1.5};

}  // namespace

class RecordListModelTest : public QObject {
  Q_OBJECT

 private slots:
  void replaceAllChangesOnlyWhatDiffers_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Rows inserted, removed and announced as changed; -1 where duplicates
    // leave the choice of rows open.
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("changed");
    QTest::newRow("empty to full") << ""
                                   << "a:1 b:2 c:3" << 3 << 0 << 0;
    QTest::newRow("full to empty") << "a:1 b:2 c:3"
                                   << "" << 0 << 3 << 0;
    QTest::newRow("identical") << "a:1 b:2"
                               << "a:1 b:2" << 0 << 0 << 0;
    // Rows whose identity exists before and after must be moved, not removed and inserted again.
    // The mirror has no counter for moves, so all three numbers stay zero.
    QTest::newRow("reversed") << "a:1 b:2 c:3 d:4"
                              << "d:4 c:3 b:2 a:1" << 0 << 0 << 0;
    QTest::newRow("rotated") << "a:1 b:2 c:3"
                             << "b:2 c:3 a:1" << 0 << 0 << 0;
    QTest::newRow("one value changed") << "a:1 b:2 c:3"
                                       << "a:1 b:9 c:3" << 0 << 0 << 1;
    QTest::newRow("every value changed") << "a:1 b:2"
                                         << "a:5 b:6" << 0 << 0 << 2;
    QTest::newRow("one new in front") << "a:1 b:2"
                                      << "z:0 a:1 b:2" << 1 << 0 << 0;
    QTest::newRow("one gone, one new") << "a:1 b:2 c:3"
                                       << "a:1 c:3 d:4" << 1 << 1 << 0;
    QTest::newRow("all new") << "a:1 b:2"
                             << "c:3 d:4" << 2 << 2 << 0;
    // c goes from the last row to the first and its text from 3 to 7: one move and one change,
    // without an insertion.
    QTest::newRow("moved and changed") << "a:1 b:2 c:3"
                                       << "c:7 a:1 b:2" << 0 << 0 << 1;
    // b and d go, x is new and c changes from 3 to 9, which gives one inserted, two removed and
    // one changed; e and a keep their values.
    QTest::newRow("mixed") << "a:1 b:2 c:3 d:4 e:5"
                           << "e:5 x:0 c:9 a:1" << 1 << 2 << 1;
    // One existing row can stand for just one new row, so the other two are inserted.
    QTest::newRow("duplicates appear") << "a:1"
                                       << "a:1 a:1 a:1" << 2 << 0 << 0;
    // One of the two a rows has to go. If a:1 stays it must change to 2, if a:2 stays nothing
    // changes, so the number of changes is left open.
    QTest::newRow("duplicates collapse") << "a:1 a:2 b:3"
                                         << "b:3 a:2" << 0 << 1 << -1;
    QTest::newRow("duplicates reorder") << "a:1 b:2 a:3"
                                        << "a:3 a:1 b:2" << 0 << 0 << -1;
    // The a rows grow from two to three and d is new, hence two inserted; b is the one removed.
    QTest::newRow("duplicates among others") << "a:1 b:2 a:1 c:3"
                                             << "c:3 a:1 d:4 a:5 a:1" << 2 << 1 << -1;
  }
  void replaceAllChangesOnlyWhatDiffers() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    QFETCH(int, changed);
    TestedModel tested(entries(before));
    const QList<DictionaryEntry> expected = entries(after);

    tested.model.replaceAll(expected);

    QCOMPARE(tested.model.items(), expected);
    QCOMPARE(tested.model.count(), expected.size());
    QCOMPARE(tested.mirror->resets, 0);
    // The main check on the signals: applied in order, they must lead to exactly what the model
    // now shows.
    QCOMPARE(tested.mirror->rows, tested.mirror->readAll());
    QCOMPARE(tested.mirror->inserted, inserted);
    QCOMPARE(tested.mirror->removed, removed);
    if (changed >= 0) QCOMPARE(tested.mirror->changed, changed);
    // The count is announced once per call, however many row signals it takes, and not at all when
    // the size ends up the same: "all new" swaps two rows for two others and stays silent.
    QCOMPARE(tested.countChanges.size(), expected.size() == entries(before).size() ? 0 : 1);
  }

  // A long list takes a few edits as row signals and a wholesale change as
  // one reset.
  void longListsChangeInOneStep_data() {
    QTest::addColumn<QList<DictionaryEntry>>("after");
    QTest::addColumn<int>("resets");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    const QList<DictionaryEntry> before = numberedEntries(5000);
    QList<DictionaryEntry> reversed = before;
    std::reverse(reversed.begin(), reversed.end());
    // Same rows in another order: too many single moves, so one reset is expected. A reset
    // bypasses the row signals, which leaves inserted and removed at zero.
    QTest::newRow("reversed") << reversed << 1 << 0 << 0;
    QList<DictionaryEntry> halved;
    for (int i = 0; i < before.size(); i += 2) halved.append(before[i]);
    QTest::newRow("every other row gone") << halved << 1 << 0 << 0;
    // All 5000 rows go, but as one unbroken block, so row signals are still expected. In the
    // halved list fewer rows go, scattered one by one, and that takes a reset.
    QTest::newRow("all new") << entries("a:1 b:2") << 0 << 2 << 5000;
    QList<DictionaryEntry> fewEdits = before;
    fewEdits.prepend(entries("new:0")[0]);
    // Each edit works on the result of the one before. After the prepend, row 4000 holds id 3999,
    // which moves up to row 10; the ids 2498 to 2597 are then removed, and the changed row 3000 is
    // id 3098. Two rows are new and 100 gone, which leaves 4902.
    fewEdits.move(4000, 10);
    fewEdits.remove(2500, 100);
    fewEdits[3000].match_text = "changed";
    fewEdits.append(entries("last:0")[0]);
    QTest::newRow("a few edits") << fewEdits << 0 << 2 << 100;
    QTest::newRow("refreshed unchanged") << before << 0 << 0 << 0;
  }
  void longListsChangeInOneStep() {
    QFETCH(QList<DictionaryEntry>, after);
    QFETCH(int, resets);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    TestedModel tested(numberedEntries(5000));

    tested.model.replaceAll(after);

    QCOMPARE(tested.model.items(), after);
    QCOMPARE(tested.mirror->rows, tested.mirror->readAll());
    QCOMPARE(tested.mirror->resets, resets);
    QCOMPARE(tested.mirror->inserted, inserted);
    QCOMPARE(tested.mirror->removed, removed);
  }

  void rowOperations() {
    TestedModel tested(entries("a:1 b:2 a:3 c:4"));
    RecordListModel<DictionaryEntry>& model = tested.model;

    // The list starts with two rows of identity a, so the steps below can tell the first match
    // from all matches.
    model.append(entries("d:5")[0]);
    model.prepend(entries("z:0")[0]);
    QCOMPARE(model.items(), entries("z:0 a:1 b:2 a:3 c:4 d:5"));
    QCOMPARE(tested.countChanges.size(), 2);

    model.replaceAt(2, entries("b:7")[0]);
    // The list has six rows, so 6 is just past the end; this index and -1 are ignored and neither
    // append nor fail.
    model.replaceAt(6, entries("q:1")[0]);
    model.replaceAt(-1, entries("q:1")[0]);
    QCOMPARE(model.items(), entries("z:0 a:1 b:7 a:3 c:4 d:5"));

    // Identity a is in rows 1 and 3, and the first is returned. The comparison is by exact case,
    // so "A" finds nothing.
    QCOMPARE(model.indexOfIdentity("a"), 1);
    QCOMPARE(model.indexOfIdentity("d"), 5);
    QCOMPARE(model.indexOfIdentity("A"), -1);

    // Two separate rows go, yet the count is announced once. The second call finds nothing and
    // stays silent, so the total is 3.
    QCOMPARE(model.removeAllWithIdentity("a"), 2);
    QCOMPARE(model.items(), entries("z:0 b:7 c:4 d:5"));
    QCOMPARE(model.removeAllWithIdentity("a"), 0);
    QCOMPARE(tested.countChanges.size(), 3);

    model.clear();
    QVERIFY(model.items().isEmpty());
    QCOMPARE(model.count(), 0);
    QCOMPARE(tested.countChanges.size(), 4);
    // Clearing an empty model must not announce a count again.
    model.clear();
    QCOMPARE(tested.countChanges.size(), 4);

    QCOMPARE(tested.mirror->resets, 0);
    QCOMPARE(tested.mirror->rows, tested.mirror->readAll());
  }

  void removingEveryOtherRowKeepsTheRest() {
    // The rows to remove are one at each end and a pair in the middle. Every removal shifts the
    // rows behind it, so positions announced from stale indexes would put the mirror out of step.
    TestedModel tested(entries("a:1 b:2 a:3 a:4 c:5 a:6"));
    QCOMPARE(tested.model.removeAllWithIdentity("a"), 4);
    QCOMPARE(tested.model.items(), entries("b:2 c:5"));
    QCOMPARE(tested.mirror->rows, tested.mirror->readAll());
  }

  void rolesAreTheFieldNames() {
    // Roles are numbered in field order, so this also fixes the order of the names.
    QCOMPARE(roleNamesInOrder(RecordListModel<DictionaryEntry>()),
             (QList<QByteArray>{"id", "match_text", "replacement", "created_at"}));
    QCOMPARE(roleNamesInOrder(RecordListModel<ServerAction>()),
             (QList<QByteArray>{"id", "name", "description", "trigger_phrase", "enabled"}));
    QCOMPARE(
        roleNamesInOrder(RecordListModel<DailyPoint>()),
        (QList<QByteArray>{"date", "dictation_sessions", "assistant_requests", "dictation_seconds", "words_dictated"}));
  }

  void valuesForViews() {
    RecordListModel<TranscriptionHistoryEntry> model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.append(kDictation);
    // The values are collected by role name, so the checks do not depend on role numbers.
    const QHash<QByteArray, QVariant> values = [&] {
      QHash<QByteArray, QVariant> byName;
      const QHash<int, QByteArray> roles = model.roleNames();
      for (auto it = roles.begin(); it != roles.end(); ++it) byName.insert(it.value(), model.index(0).data(it.key()));
      return byName;
    }();
    QCOMPARE(values.size(), 7);
    // The UUID was given in lower case with braces; the model shows it in upper case without them,
    // and the identity lookup below uses the same form.
    QCOMPARE(values["id"], QVariant("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    QCOMPARE(values["text"], QVariant("hello"));
    QCOMPARE(values["timestamp"], QVariant(kDictation.timestamp));
    QCOMPARE(values["targetApp"], QVariant("Editor"));
    // An empty optional gives an invalid variant. The role itself still exists and is among the
    // seven counted above.
    QVERIFY(!values["targetAppBundleID"].isValid());
    QCOMPARE(values["durationSeconds"], QVariant(1.5));
    // The preview is no value passed to kDictation; for a text this short it equals the text.
    QCOMPARE(values["preview"], QVariant("hello"));
    // Just the named roles carry data, so a view that asks for the standard display text gets
    // nothing.
    QVERIFY(!model.index(0).data(Qt::DisplayRole).isValid());
    QCOMPARE(model.indexOfIdentity("6F9619FF-8B86-D011-B42D-00C04FC964FF"), 0);
    QCOMPARE(model.property("count"), QVariant(1));

    RecordListModel<DailyPoint> days;
    // The identity is the record's date here, not an id, so the same lookup works for a type
    // without one.
    days.replaceAll({DailyPoint{"2024-03-01", 1}, DailyPoint{"2024-03-02", 2}});
    QCOMPARE(days.indexOfIdentity("2024-03-02"), 1);
  }
};

QTEST_GUILESS_MAIN(RecordListModelTest)
#include "record_list_model_test.moc"
