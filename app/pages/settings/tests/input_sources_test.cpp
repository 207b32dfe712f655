// The sound server's list of sources, read into the picker's entries.
#include "pages/settings/input_sources.h"

#include <QTest>

using murmurine::pages::InputSource;
using murmurine::pages::parsePulseSources;

// Feeds fixed JSON to the parser and compares whole lists, so order, ids and names are all
// checked. No pactl runs.
class InputSourcesTest : public QObject {
  Q_OBJECT

 private slots:
  void readsRecordingSourcesOnly_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QList<InputSource>>("expected");
    // A monitor key that is null or an empty string marks an ordinary source, so two of the three
    // entries stay.
    QTest::newRow("sources in order, monitors left out")
        << QByteArray(R"([{"name":"virtspk.monitor","description":"Monitor of Null","monitor_of_sink":"virtspk"},
                          {"name":"virtmic","description":"Remapped mic","monitor_of_sink":null},
                          {"name":"usb.mic","description":"USB Mic","monitor_of_sink":""}])")
        << QList<InputSource>{{"virtmic", "Remapped mic"}, {"usb.mic", "USB Mic"}};
    // Neither entry has a description, so the expected name repeats the id.
    QTest::newRow("pactl 16's key for the monitored sink")
        << QByteArray(
               R"([{"name":"virtspk.monitor","monitor_source":"virtspk"},{"name":"virtmic","monitor_source":""}])")
        << QList<InputSource>{{"virtmic", "virtmic"}};
    QTest::newRow("no description: named by the identifier")
        << QByteArray(R"([{"name":"hw.0"}])") << QList<InputSource>{{"hw.0", "hw.0"}};
    // An object without a name, a number and a string all fall to the same check for an empty id.
    QTest::newRow("nameless entries skipped") << QByteArray(R"([{"description":"x"},7,"y"])") << QList<InputSource>{};
    QTest::newRow("not JSON") << QByteArray("Connection failure: Connection refused") << QList<InputSource>{};
    // The object has a valid name, but array() of a document that holds an object is empty.
    QTest::newRow("an object, not a list") << QByteArray(R"({"name":"virtmic"})") << QList<InputSource>{};
  }
  void readsRecordingSourcesOnly() {
    QFETCH(QByteArray, json);
    QFETCH(QList<InputSource>, expected);
    QCOMPARE(parsePulseSources(json), expected);
  }
};

QTEST_GUILESS_MAIN(InputSourcesTest)
#include "input_sources_test.moc"
