// The rules of the dictionary, actions and persona pages that the QML tests
// cannot reach: the trimming of typed texts, the texts a row derives from its
// record, and what the pages send while signed out or without an engine.
#include <QTest>

#include "app_state_rig.h"
#include "fake_engine.h"
#include "pages/content/actions_page_model.h"
#include "pages/content/dictionary_page_model.h"
#include "pages/content/entry_text.h"
#include "pages/content/persona_page_model.h"

using murmurine::core::AppState;
using murmurine::core::VoiceEngineEvent;
using murmurine::core::testing::AppStateRig;
using murmurine::pages::ActionsPageModel;
using murmurine::pages::DictionaryPageModel;
using murmurine::pages::PersonaPageModel;
namespace fake = murmurine::testing::fake_engine;

namespace {

// The names of the request functions called since the last clearCalls().
QStringList requestFunctions() {
  QStringList names;
  for (const auto& call : fake::calls()) {
    const QString name = QString::fromStdString(call.function);
    // Calls with these prefixes are dropped, so the expected lists in the tests name only the
    // requests the pages make.
    if (!name.startsWith(u"voice_analytics") && !name.startsWith(u"voice_auth") && !name.startsWith(u"voice_set_cloud"))
      names << name;
  }
  return names;
}

// Hands the event straight to the state's handler, so an error text can be set even when there is
// no engine to report one.
void raise(AppState& state, VoiceEngineEvent::Kind kind) {
  state.handleEngineEvent(VoiceEngineEvent{.kind = kind, .text = QStringLiteral("Failed (500 Internal Server Error)")});
}

}  // namespace

// Tests the page models against a fake engine that records its calls. Tests that need a state
// build their own through AppStateRig, but the call record and the switch for failing creation
// belong to the fake and outlive a test.
class ContentPageModelsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and each data row. Without the second reset, the
  // test that makes creation return null would leave later tests without an engine.
  void init() {
    fake::clearCalls();
    fake::setCreateReturnsNull(false);
  }

  void typedTextsAreTrimmedOfHorizontalSpace_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("spaces and tabs") << u" \tMurmur ine \t"_qs << u"Murmur ine"_qs;
    // Both characters are Unicode space separators, so they go although neither is the plain
    // U+0020.
    QTest::newRow("no-break and em spaces") << u"\u00A0word\u2003"_qs << u"word"_qs;
    // The line break stops the trimming at once, so the blanks behind it stay as well.
    QTest::newRow("line breaks stay") << u"\n x \n"_qs << u"\n x \n"_qs;
    QTest::newRow("only spaces") << u" \t \u00A0"_qs << QString();
    QTest::newRow("empty") << QString() << QString();
  }
  void typedTextsAreTrimmedOfHorizontalSpace() {
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QCOMPARE(murmurine::pages::trimmedEntryText(typed), sent);
    // The form's check must agree with the trimming: it allows an add exactly when something is
    // left to send.
    QCOMPARE(DictionaryPageModel::canAddWord(typed), !sent.isEmpty());
  }

  void aRuleNeedsBothTexts() {
    QVERIFY(DictionaryPageModel::canAddRule(u"btw"_qs, u" by the way "_qs));
    // Each side is blank once, so a check of only one of them would fail here.
    QVERIFY(!DictionaryPageModel::canAddRule(u"btw"_qs, u" \t"_qs));
    QVERIFY(!DictionaryPageModel::canAddRule(u" "_qs, u"by the way"_qs));
  }

  void rowsDeriveTheirTextsFromTheRecord() {
    QCOMPARE(ActionsPageModel::commandIcon(u"insert_clipboard"_qs), u"doc.on.clipboard"_qs);
    // The icon is looked up by the exact key: a trailing blank or other capitals lead to the
    // fallback icon.
    QCOMPARE(ActionsPageModel::commandIcon(u"insert_clipboard "_qs), u"bolt.circle"_qs);
    QCOMPARE(ActionsPageModel::commandIcon(u"Insert Clipboard"_qs), u"bolt.circle"_qs);
    QCOMPARE(ActionsPageModel::commandPhrase(QVariant(), u"Clipboard"_qs), u"\"Clipboard\""_qs);
    QCOMPARE(ActionsPageModel::commandPhrase(u"insert clipboard"_qs, u"Clipboard"_qs), u"\"insert clipboard\""_qs);
    // A present but empty phrase is quoted as it is; only an absent one falls back to the name.
    QCOMPARE(ActionsPageModel::commandPhrase(QString(u""_qs), u"Clipboard"_qs), u"\"\""_qs);
    QCOMPARE(PersonaPageModel::preferenceTitle(QVariant(), u"tone"_qs), u"tone"_qs);
    QCOMPARE(PersonaPageModel::preferenceTitle(u"Email tone"_qs, u"tone"_qs), u"Email tone"_qs);
    QCOMPARE(PersonaPageModel::preferenceTitle(QString(u""_qs), u"tone"_qs), QString());
  }

  void signedOutPagesAskForNothing() {
    AppStateRig rig;
    AppState& state = rig.start();
    QVERIFY(!state.isAuthenticated());
    // Forgets whatever starting the state has called, so that only the pages' requests are
    // compared.
    fake::clearCalls();
    DictionaryPageModel dictionary;
    // The member is private and has no setter, so the test sets it through the property system, as
    // QML does.
    dictionary.setProperty("appState", QVariant::fromValue(&state));
    ActionsPageModel actions;
    actions.setProperty("appState", QVariant::fromValue(&state));
    PersonaPageModel persona;
    persona.setProperty("appState", QVariant::fromValue(&state));
    dictionary.appear();
    actions.appear();
    persona.appear();
    // Unlike appear(), an explicit reload is sent even while signed out. It accounts for the
    // single expected request, so the three appear() calls above added none.
    actions.reload();
    QCOMPARE(requestFunctions(), QStringList({"voice_fetch_actions"}));
    // The engine holds no key while signed out, so no answer will come.
    QVERIFY(!actions.isLoading());
  }

  void theDictionaryPageAsksForTheWordsFirst() {
    AppStateRig rig;
    // The session has to be stored before the state starts, because appear() asks for nothing
    // while signed out.
    rig.storeSession();
    AppState& state = rig.start();
    fake::clearCalls();
    DictionaryPageModel dictionary;
    dictionary.setProperty("appState", QVariant::fromValue(&state));
    dictionary.appear();
    // The comparison covers the order too: both lists are empty, and the words must be asked for
    // before the rules.
    QCOMPARE(requestFunctions(), QStringList({"voice_vocab_fetch", "voice_dictionary_fetch"}));
  }

  // Without an engine nothing is sent; the actions that clear an error text
  // still clear it, a delete does not, and an add still reports that the
  // form may be emptied.
  void withoutAnEngineOnlyTheErrorTextsAreCleared() {
    // Has to be set before the rig starts the state, so that the state comes up without an engine.
    fake::setCreateReturnsNull(true);
    AppStateRig rig;
    rig.storeSession();
    AppState& state = rig.start();
    // Shows that the missing engine, not the sign-in check, is what keeps the requests from being
    // sent below.
    QVERIFY(state.isAuthenticated());
    fake::clearCalls();
    DictionaryPageModel dictionary;
    dictionary.setProperty("appState", QVariant::fromValue(&state));
    ActionsPageModel actions;
    actions.setProperty("appState", QVariant::fromValue(&state));
    PersonaPageModel persona;
    persona.setProperty("appState", QVariant::fromValue(&state));

    // The delete comes first, while the error is showing, to prove that it leaves the text alone;
    // the add then clears it.
    raise(state, VoiceEngineEvent::Kind::VocabError);
    dictionary.deleteWord(u"v1"_qs);
    QVERIFY(state.vocabError());
    QVERIFY(dictionary.addWord(u" word "_qs));
    QVERIFY(!state.vocabError());

    raise(state, VoiceEngineEvent::Kind::DictionaryError);
    dictionary.deleteRule(u"r1"_qs);
    QVERIFY(state.dictionaryError());
    // refresh() follows the selected tab. On the default tab it would clear the vocabulary error
    // and leave this one standing.
    dictionary.setSelectedTab(DictionaryPageModel::Tab::Replacements);
    dictionary.refresh();
    QVERIFY(!state.dictionaryError());

    raise(state, VoiceEngineEvent::Kind::ActionsError);
    actions.setActionEnabled(u"a1"_qs, true);
    QVERIFY(!state.actionsError());

    raise(state, VoiceEngineEvent::Kind::PreferencesError);
    persona.removePreference(u"p1"_qs);
    QVERIFY(state.preferencesError());
    persona.setPreferenceEnabled(u"p1"_qs, false);
    QVERIFY(!state.preferencesError());

    dictionary.appear();
    actions.appear();
    persona.appear();
    // Covers everything since clearCalls(): the adds, deletes, switches and refreshes above as
    // well as these three appear() calls.
    QCOMPARE(requestFunctions(), QStringList());
    QVERIFY(!actions.isLoading());
  }
};

QTEST_MAIN(ContentPageModelsTest)
#include "content_page_models_test.moc"
