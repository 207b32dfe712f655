/*
 * Checks the strict JSON reader through small records made for the purpose. A read function asks a
 * JsonObjectReader for members by name and returns a record at once; the reader remembers a
 * failure, and decodeJsonRecord or decodeJsonRecordArray then gives nothing instead of the
 * half-filled record. The slots go from single values to absent members, to nested lists and
 * records, and compare the error texts, which name the path of the first member that failed.
 */
#include "core/models/json_object_reader.h"

#include <QTest>

using murmurine::core::decodeJsonRecord;
using murmurine::core::decodeJsonRecordArray;
using murmurine::core::JsonObjectReader;

namespace {

// The member "v" read as each kind of value; an invalid QVariant stands for a
// failed read.
template <typename T>
QVariant readRequired(const QByteArray& value) {
  // required returns a plain T even when the read fails, so a read function needs no checks of its
  // own; failure shows only in the optional that decodeJsonRecord returns.
  const auto read = [](JsonObjectReader& reader) { return reader.required<T>("v"); };
  // The value is spliced in as raw JSON: 12 gives {"v":12}, a number, while "12" with its quotes
  // gives a string.
  const std::optional<T> decoded = decodeJsonRecord<T>("{\"v\":" + value + "}", read);
  return decoded ? QVariant::fromValue(*decoded) : QVariant();
}

// The smallest record with both sorts of member: name must be there, rank may be absent.
struct Named {
  QString name;
  std::optional<qint64> rank;
};

// Braced initialisers are evaluated from left to right, so name is read before rank. The row
// "first failure kept" depends on this order.
Named readNamed(JsonObjectReader& reader) {
  return {.name = reader.required<QString>("name"), .rank = reader.optional<qint64>("rank")};
}

// Nests Named both as list elements and as an optional single record, to exercise paths such as
// members[2].name and leader.name.
struct Group {
  QList<Named> members;
  std::optional<Named> leader;
};

// The element reader is the same function that decodes a Named at the top level; the outer reader
// supplies the path in front of its errors.
Group readGroup(JsonObjectReader& reader) {
  return {.members = reader.requiredList("members", readNamed), .leader = reader.optionalRecord("leader", readNamed)};
}

}  // namespace

class JsonObjectReaderTest : public QObject {
  Q_OBJECT

 private slots:
  void readsEachKindStrictly_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<QVariant>("integer");
    QTest::addColumn<QVariant>("real");
    QTest::addColumn<QVariant>("boolean");
    // Each row states what the same value gives when read as each of the four kinds; an invalid
    // variant means that the kind must refuse it.
    const QVariant none;
    // Makes a variant of type qint64, the type readRequired<qint64> returns; a bare literal would
    // make an int variant.
    const auto integer = [](qint64 n) { return QVariant::fromValue(n); };
    QTest::newRow("string") << QByteArray(R"("12")") << QVariant(QStringLiteral("12")) << none << none << none;
    // The expected variant holds an empty string and is valid, so it differs from none: empty text
    // is a successful read.
    QTest::newRow("empty string") << QByteArray(R"("")") << QVariant(QString()) << none << none << none;
    QTest::newRow("whole number") << QByteArray("12") << none << integer(12) << QVariant(12.0) << none;
    // What counts for an integer is the value, not the spelling: 12.0 and 1e2 read as 12 and 100,
    // while 3.5 is refused.
    QTest::newRow("whole number with fraction digits")
        << QByteArray("12.0") << none << integer(12) << QVariant(12.0) << none;
    QTest::newRow("negative zero") << QByteArray("-0") << none << integer(0) << QVariant(-0.0) << none;
    QTest::newRow("fraction") << QByteArray("3.5") << none << none << QVariant(3.5) << none;
    // A double cannot hold this number and rounds it up to 2^63, which is outside qint64. The
    // integer read therefore has to get the exact digits without a detour through double.
    QTest::newRow("largest 64-bit") << QByteArray("9223372036854775807") << none
                                    << integer(std::numeric_limits<qint64>::max()) << QVariant(9223372036854775807.0)
                                    << none;
    QTest::newRow("smallest 64-bit") << QByteArray("-9223372036854775808") << none
                                     << integer(std::numeric_limits<qint64>::min()) << QVariant(-9223372036854775808.0)
                                     << none;
    // One more than the largest qint64 is refused as an integer, neither wrapped nor clamped, yet
    // it is a valid double.
    QTest::newRow("beyond 64 bits") << QByteArray("9223372036854775808") << none << none
                                    << QVariant(9223372036854775808.0) << none;
    QTest::newRow("huge exponent") << QByteArray("1e300") << none << none << QVariant(1e300) << none;
    QTest::newRow("small exponent") << QByteArray("1e2") << none << integer(100) << QVariant(100.0) << none;
    QTest::newRow("true") << QByteArray("true") << none << none << none << QVariant(true);
    QTest::newRow("false") << QByteArray("false") << none << none << none << QVariant(false);
    // Numbers and booleans do not mix in either direction: 1 is no boolean, and true above is no
    // number.
    QTest::newRow("one is no Bool") << QByteArray("1") << none << integer(1) << QVariant(1.0) << none;
    QTest::newRow("null") << QByteArray("null") << none << none << none << none;
    QTest::newRow("array") << QByteArray("[1]") << none << none << none << none;
    QTest::newRow("object") << QByteArray(R"({"v":1})") << none << none << none << none;
  }
  void readsEachKindStrictly() {
    QFETCH(QByteArray, value);
    QFETCH(QVariant, text);
    QFETCH(QVariant, integer);
    QFETCH(QVariant, real);
    QFETCH(QVariant, boolean);
    QCOMPARE(readRequired<QString>(value), text);
    QCOMPARE(readRequired<qint64>(value), integer);
    QCOMPARE(readRequired<double>(value), real);
    QCOMPARE(readRequired<bool>(value), boolean);
  }

  void absentRequiredFailsAndAbsentOptionalIsNone_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("error");
    QTest::newRow("both present") << QByteArray(R"({"name":"a","rank":2})") << true << QString();
    QTest::newRow("optional missing") << QByteArray(R"({"name":"a"})") << true << QString();
    QTest::newRow("optional null") << QByteArray(R"({"name":"a","rank":null})") << true << QString();
    // An optional member may be absent or null, but a value of the wrong type fails the whole
    // record rather than reading as none.
    QTest::newRow("optional of wrong type")
        << QByteArray(R"({"name":"a","rank":"2"})") << false << "member rank is not a whole number within 64 bits";
    QTest::newRow("required missing") << QByteArray(R"({"rank":2})") << false << "member name is missing";
    QTest::newRow("required null") << QByteArray(R"({"name":null})") << false << "member name is not a string";
    QTest::newRow("key in another case") << QByteArray(R"({"Name":"a"})") << false << "member name is missing";
    // Rank differs from rank in case and so is an unknown key. Were it matched, its text value
    // would make the decode fail.
    QTest::newRow("unknown keys ignored") << QByteArray(R"({"name":"a","extra":[{}],"Rank":"x"})") << true << QString();
    // Both members are bad here, name missing and rank not whole; the later failure must not
    // overwrite the first.
    QTest::newRow("first failure kept") << QByteArray(R"({"rank":1.5})") << false << "member name is missing";
    QTest::newRow("an array") << QByteArray(R"([{"name":"a"}])") << false << "the text is not a JSON object";
    // With the expected error left empty, the parser's own wording is not compared, only that
    // there is some.
    QTest::newRow("malformed") << QByteArray(R"({"name":"a",})") << false << QString();
    QTest::newRow("empty text") << QByteArray() << false << QString();
  }
  void absentRequiredFailsAndAbsentOptionalIsNone() {
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    QFETCH(QString, error);
    QString actual;
    const std::optional<Named> named = decodeJsonRecord(json, readNamed, &actual);
    QCOMPARE(named.has_value(), decodes);
    // Checked for every refusal, including the rows that leave the wording open.
    if (!decodes) QVERIFY(!actual.isEmpty());
    if (!error.isEmpty()) QCOMPARE(actual, error);
  }

  void oneBadElementFailsTheWholeDocument_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    // Indexes in paths count from zero, so the third element is members[2]. The two good elements
    // before it do not rescue the document.
    QTest::newRow("third element lacks a required key")
        << QByteArray(R"({"members":[{"name":"a"},{"name":"b"},{"rank":3}]})") << "member members[2].name is missing";
    QTest::newRow("element not an object")
        << QByteArray(R"({"members":[{"name":"a"},"b"]})") << "member members[1] is not an object";
    QTest::newRow("list missing") << QByteArray(R"({"leader":{"name":"a"}})") << "member members is missing";
    QTest::newRow("list null") << QByteArray(R"({"members":null})") << "member members is not an array";
    QTest::newRow("list an object") << QByteArray(R"({"members":{"name":"a"}})") << "member members is not an array";
    // The empty list is accepted, which leaves leader as the one source of the error. An optional
    // record that is present must be complete.
    QTest::newRow("nested record fails") << QByteArray(R"({"members":[],"leader":{"rank":1}})")
                                         << "member leader.name is missing";
    QTest::newRow("nested record not an object")
        << QByteArray(R"({"members":[],"leader":"a"})") << "member leader is not an object";
  }
  void oneBadElementFailsTheWholeDocument() {
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QString actual;
    QVERIFY(!decodeJsonRecord(json, readGroup, &actual));
    QCOMPARE(actual, error);
  }

  void readsListsAndNestedRecords() {
    // The braced text holds a member without rank and a null leader, so both forms of absence are
    // seen in one successful decode.
    const std::optional<Group> group =
        decodeJsonRecord<Group>(R"({"members":[{"name":"a","rank":1},{"name":"b"}],"leader":null})", readGroup);
    QVERIFY(group);
    QCOMPARE(group->members.size(), 2);
    QCOMPARE(group->members[0].rank, 1);
    QCOMPARE(group->members[1].name, "b");
    QVERIFY(!group->members[1].rank);
    QVERIFY(!group->leader);

    const std::optional<QList<Named>> array = decodeJsonRecordArray<Named>(R"([{"name":"x"}])", readNamed);
    QVERIFY(array);
    QCOMPARE(array->size(), 1);
    // An empty array is a success with an empty list, which is not the same as the nothing
    // returned for the refused texts below.
    QVERIFY(decodeJsonRecordArray<Named>("[]", readNamed)->isEmpty());
    QVERIFY(!decodeJsonRecordArray<Named>(R"({"name":"x"})", readNamed));
    // A null element is not skipped: it is no object, so the good element before it is lost with
    // it.
    QVERIFY(!decodeJsonRecordArray<Named>(R"([{"name":"x"},null])", readNamed));
  }
};

QTEST_GUILESS_MAIN(JsonObjectReaderTest)
#include "json_object_reader_test.moc"
