/*
 * Pins the texts, titles, icon names and colours tied to the sidebar and dictation enumerations,
 * and how QML sees these types. The table test takes each sidebar item through its functions and
 * back from its raw text, and two tests list near-miss texts that must not be recognized. The last
 * test builds a small QML object that reads enumerators by name and record fields as properties,
 * then compares the results with the C++ values.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include "core/models/dictation_state.h"
#include "core/models/engine_settings.h"
#include "core/models/sidebar_item.h"
#include "core/models/stats_records.h"

using namespace murmurine::core;

class UiEnumerationsTest : public QObject {
  Q_OBJECT

 private slots:
  void sidebarItems_data() {
    QTest::addColumn<SidebarItem>("item");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("end");
    // The raw text doubles as the row name. QColor(QRgb) ignores the alpha byte and makes an
    // opaque colour, so six hex digits are enough.
    const auto row = [](SidebarItem item, const char* raw, const char* title, const char* icon, QRgb start, QRgb end) {
      QTest::newRow(raw) << item << QString::fromUtf8(raw) << QString::fromUtf8(title) << QString::fromUtf8(icon)
                         << QColor(start) << QColor(end);
    };
    row(SidebarItem::Dashboard, "dashboard", "Dashboard", "square.grid.2x2.fill", 0x7C7AED, 0x5E5CE6);
    row(SidebarItem::Dictation, "dictation", "Dictation", "mic.fill", 0xF87171, 0xEF4444);
    row(SidebarItem::History, "history", "History", "clock.fill", 0xFB923C, 0xEA580C);
    row(SidebarItem::Stats, "stats", "Stats", "chart.bar.fill", 0xFB923C, 0xEA580C);
    row(SidebarItem::Dictionary, "dictionary", "Dictionary", "text.book.closed.fill", 0xA1A1AA, 0x71717A);
    row(SidebarItem::Actions, "actions", "Actions", "bolt.fill", 0xF87171, 0xEF4444);
    // The title is Persona while the raw text stays "preferences", so the two must not be derived
    // from each other. The next test checks that "persona" is not read as an item.
    row(SidebarItem::Preferences, "preferences", "Persona", "person.text.rectangle.fill", 0x7C3AED, 0xA855F7);
    row(SidebarItem::Settings, "settings", "Settings", "gearshape.fill", 0xA1A1AA, 0x71717A);
    row(SidebarItem::Help, "help", "Help & Documentation", "questionmark.circle.fill", 0x7DD3FC, 0x0EA5E9);
    row(SidebarItem::Account, "account", "Account", "person.circle.fill", 0xA1A1AA, 0x71717A);
  }
  void sidebarItems() {
    QFETCH(SidebarItem, item);
    QFETCH(QString, raw);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(QColor, start);
    QFETCH(QColor, end);
    QCOMPARE(rawValue(item), raw);
    QCOMPARE(sidebarItemFromRawValue(raw), item);
    // Qualified because the fetched local variable title hides the function of that name.
    QCOMPARE(murmurine::core::title(item), title);
    QCOMPARE(iconName(item), icon);
    QCOMPARE(gradientStart(item), start);
    QCOMPARE(gradientEnd(item), end);
  }

  void sidebarOrderAndUnknownTexts() {
    // The order of the list is part of the check, not only its members.
    QCOMPARE(allSidebarItems(), (QList<SidebarItem>{SidebarItem::Dashboard, SidebarItem::Dictation,
                                                    SidebarItem::History, SidebarItem::Stats, SidebarItem::Dictionary,
                                                    SidebarItem::Actions, SidebarItem::Preferences,
                                                    SidebarItem::Settings, SidebarItem::Help, SidebarItem::Account}));
    // The lookup is exact: other letter case, a leading space, a title or an empty text gives no
    // item, not a default one.
    for (const QString& text : QStringList{"Dashboard", "DASHBOARD", " dashboard", "persona", "Persona", ""}) {
      QVERIFY2(!sidebarItemFromRawValue(text), qPrintable(text));
    }
  }

  void dictationStates() {
    QCOMPARE(rawValue(DictationState::Idle), "idle");
    QCOMPARE(rawValue(DictationState::Listening), "listening");
    QCOMPARE(dictationStateFromRawValue(u"idle"), DictationState::Idle);
    QCOMPARE(dictationStateFromRawValue(u"listening"), DictationState::Listening);
    for (const QString& text : QStringList{"processing", "Listening", "IDLE", ""}) {
      QVERIFY2(!dictationStateFromRawValue(text), qPrintable(text));
    }
  }

  // QML reads the enumerations by name and the records' fields as properties.
  void qmlReadsTheTypes() {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The two required properties make creation fail unless both are supplied. The enumerators
    // resolve through the Murmurine import, so this also depends on the types being registered
    // there.
    component.setData(R"(
        import QtQml
        import Murmurine
        QtObject {
          required property var stats
          required property var settings
          readonly property int item: SidebarItem.Preferences
          readonly property int state: DictationState.Listening
          readonly property var words: stats.words_dictated
          readonly property string period: stats.period
          readonly property string shortcut: settings.shortcutAssistant
          readonly property bool capture: settings.screenCaptureEnabled
        })",
                      QUrl());
    const StatsData stats{.period = "week", .words_dictated = 340};
    // Required properties must be set during creation, which this call does. The caller owns the
    // result; declared after the engine, the pointer deletes the object before the engine goes.
    std::unique_ptr<QObject> object(component.createWithInitialProperties(
        {{"stats", QVariant::fromValue(stats)}, {"settings", QVariant::fromValue(EngineSettings{})}}));
    // Creation returns null on a QML error, and the component's error text then says why.
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("item").toInt(), int(SidebarItem::Preferences));
    QCOMPARE(object->property("state").toInt(), int(DictationState::Listening));
    QCOMPARE(object->property("words").toLongLong(), 340);
    QCOMPARE(object->property("period").toString(), "week");
    // Compared with a fresh EngineSettings, so a changed default shortcut needs no change here.
    // The check below does fix a default: screen capture is expected to be on.
    QCOMPARE(object->property("shortcut").toString(), EngineSettings{}.shortcutAssistant);
    QCOMPARE(object->property("capture").toBool(), true);
  }
};

QTEST_GUILESS_MAIN(UiEnumerationsTest)
#include "ui_enumerations_test.moc"
