/*
 * Checks that decodeEngineSettings takes a complete settings text exactly as written and gives
 * nothing when a key is absent or of the wrong type. One full text and the record it stands for
 * serve as the base, and most rows are that text with a single key altered, so a failing row
 * points at one cause. The values of a default-constructed record are checked apart from decoding.
 */
#include "core/models/engine_settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using murmurine::core::decodeEngineSettings;
using murmurine::core::EngineSettings;

namespace {

// The engine's settings text, pretty-printed with two-space indentation and
// in another key order than the record's.
const QByteArray kEngineJson = R"({
  "shortcut_assistant": "Ctrl+Space",
  "activation_mode": "push_to_talk",
  "appearance_mode": "dark",
  "sound_effect_style": "gentle",
  "input_device_id": "alsa:usb-mic",
  "input_language": "de",
  "launch_at_login": true,
  "screen_capture_enabled": false,
  "shortcut_push_to_talk": "Hold Ctrl",
  "shortcut_toggle": "Ctrl Ctrl"
})";

// The values follow the order of the record's fields, not of the JSON keys. Neighbouring strings
// swapped by mistake would still compile and only show up as a failed comparison.
const EngineSettings kEngineSettings{true, "push_to_talk", "dark",      "gentle",    "alsa:usb-mic",
                                     "de", false,          "Hold Ctrl", "Ctrl Ctrl", "Ctrl+Space"};

// The engine's text with one key changed (or removed, for an undefined value).
QByteArray withMember(const QString& key, const QJsonValue& value) {
  // QJsonObject keeps its keys sorted, so the result has another key order than kEngineJson; the
  // decoder must not depend on it.
  QJsonObject object = QJsonDocument::fromJson(kEngineJson).object();
  // Undefined drops the key, while QJsonValue::Null takes the other branch and leaves the key in
  // place with a null value. The refusal table uses both.
  if (value.isUndefined()) {
    object.remove(key);
  } else {
    object.insert(key, value);
  }
  return QJsonDocument(object).toJson();
}

}  // namespace

class EngineSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void defaults() {
    const EngineSettings settings;
    QCOMPARE(settings.launchAtLogin, false);
    QCOMPARE(settings.activationMode, "toggle");
    QCOMPARE(settings.appearanceMode, "auto");
    QCOMPARE(settings.soundEffectStyle, "mellow");
    QCOMPARE(settings.inputDeviceId, "");
    QCOMPARE(settings.inputLanguage, "");
    QCOMPARE(settings.screenCaptureEnabled, true);
    QCOMPARE(settings.shortcutPushToTalk, "Hold Fn");
    QCOMPARE(settings.shortcutToggle, "fn fn");
    // The modifier sign is built from its code point and joined to Space without a plus sign or
    // blank.
    QCOMPARE(settings.shortcutAssistant, QString(QChar(0x2325)) + "Space");
  }

  void decodesTheEngineText_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<EngineSettings>("expected");
    QTest::newRow("pretty-printed, any key order") << kEngineJson << kEngineSettings;
    // The expected record is the base with the same one field changed, which also shows that the
    // other nine are untouched. The decoder does not hold the appearance against a list of known
    // names.
    EngineSettings unknownAppearance = kEngineSettings;
    unknownAppearance.appearanceMode = "sepia";
    QTest::newRow("appearance kept as written") << withMember("appearance_mode", "sepia") << unknownAppearance;
    QTest::newRow("extra key ignored") << withMember("theme_accent", 3) << kEngineSettings;
    EngineSettings emptyTexts = kEngineSettings;
    emptyTexts.inputDeviceId.clear();
    // An empty string counts as a value for a required key; null in the same key is refused below.
    QTest::newRow("empty device") << withMember("input_device_id", "") << emptyTexts;
  }
  void decodesTheEngineText() {
    QFETCH(QByteArray, json);
    QFETCH(EngineSettings, expected);
    const std::optional<EngineSettings> decoded = decodeEngineSettings(json);
    QVERIFY(decoded);
    QVERIFY(*decoded == expected);
  }

  void refusesIncompleteText_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("shortcut_assistant missing") << withMember("shortcut_assistant", QJsonValue::Undefined);
    QTest::newRow("launch_at_login missing") << withMember("launch_at_login", QJsonValue::Undefined);
    QTest::newRow("input_device_id null") << withMember("input_device_id", QJsonValue::Null);
    // Neither the text "true" nor the number 1 is converted to a boolean.
    QTest::newRow("launch_at_login as text") << withMember("launch_at_login", "true");
    QTest::newRow("screen_capture_enabled 1") << withMember("screen_capture_enabled", 1);
    QTest::newRow("input_language a number") << withMember("input_language", 7);
    // The search text includes the quotes, so just the key is hit. Keys match by exact case, which
    // leaves activation_mode missing here. The replacement works on a copy, since kEngineJson is
    // shared by the rows.
    QTest::newRow("key in another case")
        << QByteArray(kEngineJson).replace(R"("activation_mode")", R"("Activation_Mode")");
    QTest::newRow("empty text") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("launch_at_login=true");
    // The settings inside are complete, but the top level must be an object.
    QTest::newRow("an array") << QByteArray("[" + kEngineJson + "]");
  }
  void refusesIncompleteText() {
    QFETCH(QByteArray, json);
    QVERIFY(!decodeEngineSettings(json));
  }
};

QTEST_GUILESS_MAIN(EngineSettingsTest)
#include "engine_settings_test.moc"
