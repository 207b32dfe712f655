/*
 * Checks the mapping from raw error texts to toast messages, one data row per case, by exact
 * comparison. The rows cover the fragments, their precedence over each other, letter case, and
 * texts that must come back untouched.
 */
#include "ui/panels/friendly_error_message.h"

#include <QTest>

using murmurine::ui::friendlyErrorMessage;

namespace {

// The sentences are written out again here, so a change of wording in the table fails the test
// until both agree.
const QString kNetwork = QStringLiteral("Could not reach the server. Check your internet connection and try again.");
const QString kServer = QStringLiteral("Something went wrong on our end. Please try again in a moment.");
const QString kNoSpeech = QStringLiteral("No speech detected. Try speaking closer to the microphone.");
const QString kEncoding = QStringLiteral("Audio encoding failed. Please try again.");

}  // namespace

class FriendlyErrorMessageTest : public QObject {
  Q_OBJECT

 private slots:
  void mapsEngineErrors_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("message");
    // Each fragment, as the engine words its errors.
    QTest::newRow("network error") << "Network error: Couldn't resolve host name" << kNetwork;
    // "connection" decides here; "Failed to connect" alone matches no fragment.
    QTest::newRow("connection") << "Failed to connect: Connection refused" << kNetwork;
    QTest::newRow("timed out") << "Operation timed out after 60000 milliseconds" << kNetwork;
    QTest::newRow("timeout") << "request timeout" << kNetwork;
    // This text has "connect" but not "connection", so it needs the "could not connect" entry.
    QTest::newRow("could not connect") << "Could not connect to proxy" << kNetwork;
    QTest::newRow("no route") << "No route to host" << kNetwork;
    QTest::newRow("server error") << "Server error (503 Service Unavailable): upstream down" << kServer;
    QTest::newRow("no speech detected") << "No speech detected" << kNoSpeech;
    QTest::newRow("m4a encoding failed") << "M4A encoding failed: ExtAudioFileWrite failed: -50" << kEncoding;
    // Without "m4a" in the text, only the shorter last entry can match.
    QTest::newRow("encoding failed") << "AAC encoding failed" << kEncoding;
    // Letter case does not matter; the first fragment in the table wins.
    QTest::newRow("capitals") << "SERVER ERROR (500 Internal Server Error): " << kServer;
    QTest::newRow("mixed case speech") << "nO SpEeCh DeTeCtEd." << kNoSpeech;
    // "connection" stands before "server error" in the table, so it wins although it comes later
    // in the text.
    QTest::newRow("network before server") << "Server error (502 Bad Gateway): connection reset" << kNetwork;
    // Again table order decides, not position in the text: "timeout" is tried before "encoding
    // failed".
    QTest::newRow("timeout before encoding") << "encoding failed after a timeout" << kNetwork;
    // Anything else stays exactly as it came.
    QTest::newRow("unknown") << "Invalid dictation response from server"
                             << "Invalid dictation response from server";
    // Proves that the lowered copy used for the search does not leak out, and that nothing is
    // trimmed.
    QTest::newRow("unknown keeps case and spaces") << "  Failed to build input stream: DEVICE busy \n"
                                                   << "  Failed to build input stream: DEVICE busy \n";
    QTest::newRow("empty") << QString() << QString();
    // "connect failed" stops short of "connection", and "server erred" short of "server error", so
    // neither counts.
    QTest::newRow("partial fragment") << "connect failed; server erred"
                                      << "connect failed; server erred";
  }
  void mapsEngineErrors() {
    QFETCH(QString, raw);
    QFETCH(QString, message);
    QCOMPARE(friendlyErrorMessage(raw), message);
  }
};

QTEST_GUILESS_MAIN(FriendlyErrorMessageTest)
#include "friendly_error_message_test.moc"
