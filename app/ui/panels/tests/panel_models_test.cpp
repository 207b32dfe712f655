/*
 * Tests the models behind the recording pill and the assistant panel without showing a window.
 * Signal spies check when views are told of a change, and data rows check what the answer card
 * derives from a response: colour, icon, headline, copy text and confirmation. The theme manager
 * is shared by the tests, so its mode is fixed before the first one, and the test that changes it
 * sets it back.
 */
#include <QSignalSpy>
#include <QTest>

#include "ui/panels/assistant_overlay_model.h"
#include "ui/panels/recording_pill_model.h"
#include "ui/theme/theme_manager.h"

using namespace murmurine::ui;
using murmurine::core::AssistantDisplayContent;
using murmurine::core::AssistantPreferencePayload;
using murmurine::core::AssistantResponse;

// Lets a response travel through the data tables as a column type.
Q_DECLARE_METATYPE(AssistantResponse)

namespace {

// Gives the three live fields values unlike their defaults, so a later check of the defaults shows
// that a reset really happened.
void fillLiveFields(LiveAudioModel& model) {
  model.setPartialText(QStringLiteral("send the report"));
  model.setAudioLevel(0.7f);
  model.setSpectrumData(QList<float>(24, 0.5f));
}

// A failed QCOMPARE here returns from this helper only; the calling test runs on, though it is
// marked as failed.
void verifyFreshLiveFields(const LiveAudioModel& model) {
  QCOMPARE(model.partialText(), QString());
  QCOMPARE(model.audioLevel(), 0.0f);
  QCOMPARE(model.spectrumData(), QList<float>(24, 0.0f));
}

}  // namespace

class PanelModelsTest : public QObject {
  Q_OBJECT

 private slots:
  // The accent colours expected in the rows below are those of the dark scheme.
  void initTestCase() { ThemeManager::shared().setAppearanceMode(AppearanceMode::Dark); }

  // The defaults are checked twice, once on a new model and once after a reset, so both ways of
  // starting must agree.
  void pillModelStartsAndResetsToListening() {
    RecordingPillModel model;
    QCOMPARE(model.state(), RecordingPillModel::Listening);
    verifyFreshLiveFields(model);

    fillLiveFields(model);
    model.setState(RecordingPillModel::Processing);
    model.reset();
    QCOMPARE(model.state(), RecordingPillModel::Listening);
    verifyFreshLiveFields(model);
  }

  void flowStatesCompareByCase() {
    const AssistantResponse first{"display", "a"};
    const AssistantResponse second{"inject", "b"};
    // Two results are equal even though their intents and request ids differ: the comparison looks
    // at the case alone.
    QVERIFY(AssistantFlowState::result(first) == AssistantFlowState::result(second));
    QVERIFY(AssistantFlowState::listening() == AssistantFlowState::listening());
    QVERIFY(!(AssistantFlowState::listening() == AssistantFlowState::processing()));
    QVERIFY(!(AssistantFlowState::processing() == AssistantFlowState::result(first)));
  }

  // The views cross-fade on a change of case only; a second answer just
  // updates the card.
  void overlayModelSignalsChangesOfCase() {
    AssistantOverlayModel model;
    QCOMPARE(model.stateCase(), AssistantOverlayModel::Listening);
    QSignalSpy stateChanges(&model, &AssistantOverlayModel::stateChanged);
    // The card has its own signal, which is how a second answer can reach the view without a
    // change of state.
    QSignalSpy cardChanges(model.answer(), &AssistantAnswerCard::changed);

    // The model already listens, so setting the same case must not signal.
    model.setState(AssistantFlowState::listening());
    QCOMPARE(stateChanges.count(), 0);
    model.setState(AssistantFlowState::processing());
    QCOMPARE(stateChanges.count(), 1);
    model.setState(AssistantFlowState::result(AssistantResponse{"inject", std::nullopt, std::nullopt, "one"}));
    QCOMPARE(stateChanges.count(), 2);
    // One change so far means that switching to processing left the card alone.
    QCOMPARE(cardChanges.count(), 1);
    // Result follows result: the state count stays at 2 while the card count rises to 2.
    model.setState(AssistantFlowState::result(AssistantResponse{"inject", std::nullopt, std::nullopt, "two"}));
    QCOMPARE(stateChanges.count(), 2);
    QCOMPARE(cardChanges.count(), 2);
    QCOMPARE(model.answer()->copyText(), QStringLiteral("two"));
    // The stored state must also hold the new response, although no stateChanged was emitted for
    // it.
    QVERIFY(model.state().response->inject_text == QStringLiteral("two"));

    fillLiveFields(model);
    model.reset();
    QCOMPARE(model.stateCase(), AssistantOverlayModel::Listening);
    // Going from a result back to listening is a change of case, so the count goes from 2 to 3.
    QCOMPARE(stateChanges.count(), 3);
    verifyFreshLiveFields(model);
  }

  void cardFollowsTheIntent_data() {
    QTest::addColumn<AssistantResponse>("response");
    QTest::addColumn<QString>("accent");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QVariant>("copyText");  // null: no copy button
    QTest::addColumn<bool>("confirmation");
    QTest::addColumn<QString>("confirmationIcon");
    QTest::addColumn<QString>("confirmationHeadline");
    QTest::addColumn<QString>("detail");

    // These must match QColor::name(), which gives lower-case "#rrggbb".
    const QString blue = QStringLiteral("#0091ff");
    const QString green = QStringLiteral("#4caf50");
    const QString purple = QStringLiteral("#db34f2");
    const QString arrow = QStringLiteral("tone \u2192 formal");
    const AssistantPreferencePayload tone{"tone", "formal"};

    QTest::newRow("inject") << AssistantResponse{"inject", "r", std::nullopt, "Dear Ann,"} << blue << "text.cursor"
                            << "Text Generated" << QVariant("Dear Ann,") << true << "text.cursor"
                            << "Text injected"
                            << "Dear Ann,";
    // An injection without text still shows its confirmation, but offers nothing to copy and has
    // no detail line.
    QTest::newRow("inject without text") << AssistantResponse{"inject"} << blue << "text.cursor"
                                         << "Text Generated" << QVariant() << true << "text.cursor"
                                         << "Text injected"
                                         << "";
    // The payload gives both the copy text and the detail as "tone → formal", and its key appears
    // quoted in the confirmation headline.
    QTest::newRow("preference") << AssistantResponse{"preference", std::nullopt, std::nullopt, std::nullopt, tone}
                                << green << "gearshape.fill"
                                << "Preference Updated" << QVariant(arrow) << true << "checkmark.circle.fill"
                                << "\u201Ctone\u201D updated" << arrow;
    // Without a payload there is no key to quote, so the headline falls back to a general one.
    QTest::newRow("preference without payload") << AssistantResponse{"preference"} << green << "gearshape.fill"
                                                << "Preference Updated" << QVariant() << true << "checkmark.circle.fill"
                                                << "Preference saved"
                                                << "";
    // The copy text keeps the markdown stars; only the displayed HTML is rendered.
    QTest::newRow("display") << AssistantResponse{"display", std::nullopt, AssistantDisplayContent{"**It is 3 pm.**"}}
                             << purple << "sparkles"
                             << "Assistant" << QVariant("**It is 3 pm.**") << false << ""
                             << ""
                             << "";
    QTest::newRow("display without content") << AssistantResponse{"display"} << purple << "sparkles"
                                             << "Assistant" << QVariant() << false << ""
                                             << ""
                                             << "";
    // An unknown intent is treated as a display answer: the copy text is "Opened.", and the inject
    // text and preference payload given with it are ignored.
    QTest::newRow("other intent") << AssistantResponse{"open_app", std::nullopt, AssistantDisplayContent{"Opened."},
                                                       "x", tone}
                                  << purple << "sparkles"
                                  << "Assistant" << QVariant("Opened.") << false << ""
                                  << ""
                                  << "";
    // The capital letter makes this an unknown intent. Its text "x" is not offered for copying,
    // because a display answer takes its copy text from the display content.
    QTest::newRow("intent matched exactly")
        << AssistantResponse{"Inject", std::nullopt, std::nullopt, "x"} << purple << "sparkles"
        << "Assistant" << QVariant() << false << ""
        << ""
        << "";
  }
  void cardFollowsTheIntent() {
    QFETCH(AssistantResponse, response);
    QFETCH(QString, accent);
    QFETCH(QString, icon);
    QFETCH(QString, headline);
    QFETCH(QVariant, copyText);
    QFETCH(bool, confirmation);
    QFETCH(QString, confirmationIcon);
    QFETCH(QString, confirmationHeadline);
    QFETCH(QString, detail);

    AssistantAnswerCard card;
    card.setResponse(response);
    QCOMPARE(card.accentColor().name(), accent);
    QCOMPARE(card.icon(), icon);
    QCOMPARE(card.headline(), headline);
    // Presence is checked apart from the value, because a null QVariant and an empty text both
    // compare as an empty string below.
    QCOMPARE(card.hasCopyText(), copyText.isValid());
    QCOMPARE(card.copyText(), copyText.toString());
    QCOMPARE(card.showsConfirmation(), confirmation);
    QCOMPARE(card.confirmationIcon(), confirmationIcon);
    QCOMPARE(card.confirmationHeadline(), confirmationHeadline);
    QCOMPARE(card.confirmationDetail(), detail);
    // The card shows either a confirmation or display HTML. A display answer without content is
    // therefore still expected to give non-empty HTML.
    QCOMPARE(card.displayHtml().isEmpty(), confirmation);
  }

  // The confirmation's tinted row takes the card's bottom corners only when
  // nothing follows it.
  void confirmationEndsTheCardWhenAlone_data() {
    QTest::addColumn<AssistantResponse>("response");
    QTest::addColumn<bool>("ends");
    // Nothing but the confirmation is there, so its row is the end of the card.
    QTest::newRow("bare injection") << AssistantResponse{"inject"} << true;
    // The text to copy is enough to put something below the confirmation.
    QTest::newRow("injection with text") << AssistantResponse{"inject", std::nullopt, std::nullopt, "Hi"} << false;
    // A request id alone also follows the confirmation, even with no preference payload.
    QTest::newRow("with a request id") << AssistantResponse{"preference", "r"} << false;
    // A display answer has no confirmation row that could end the card.
    QTest::newRow("display") << AssistantResponse{"display"} << false;
  }
  void confirmationEndsTheCardWhenAlone() {
    QFETCH(AssistantResponse, response);
    QFETCH(bool, ends);
    AssistantAnswerCard card;
    card.setResponse(response);
    QCOMPARE(card.confirmationEndsCard(), ends);
  }

  void cardCarriesTheRequestId() {
    AssistantAnswerCard card;
    card.setResponse(AssistantResponse{"display", "req-42"});
    QVERIFY(card.hasRequestId());
    QCOMPARE(card.requestId(), QStringLiteral("req-42"));
    // The same card is used again, so an id left over from the first response would show up here.
    card.setResponse(AssistantResponse{"display"});
    QVERIFY(!card.hasRequestId());
  }

  // The display text reaches the view escaped, in a block that keeps its
  // whitespace.
  void cardRendersTheDisplayText() {
    AssistantAnswerCard card;
    // Typed tags and markdown bold stand side by side: the first must come out escaped, the second
    // as a real <b>.
    card.setResponse(AssistantResponse{"display", std::nullopt,
                                       AssistantDisplayContent{"<b>x</b>\n**y** [z](https://example.com)"}});
    const QString html = card.displayHtml();
    // The line break between them must survive as a plain newline, which the pre-wrap style of the
    // block then displays.
    QVERIFY2(html.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;\n<b>y</b> <a href=\"https://example.com\"")),
             qPrintable(html));
    QVERIFY(html.startsWith(QStringLiteral("<div style=\"white-space:pre-wrap;")));
    QVERIFY(!html.contains(QStringLiteral("<b>x")));
  }

  // An answer longer than anyone reads in the card is shown shortened, at a
  // word's end and never inside a character, with a notice; the copy button
  // copies all of it.
  void longAnswersAreShownShortenedAndCopiedWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("unitsShown");
    QTest::addColumn<bool>("shortened");
    const QString smile = QStringLiteral("\U0001F600");
    // Exactly at the limit of 20,000 nothing is cut and no notice appears.
    QTest::newRow("as long as shown") << QString(20'000, u'z') << "z" << 20'000 << false;
    // "word " is 5 characters, so 20,000 of them hold 4,000 words; "tail" at the very end must be
    // gone from the display.
    QTest::newRow("cut at a word's end") << QStringLiteral("word ").repeated(5'000) + "tail"
                                         << "word" << 4'000 << true;
    // With no space to go back to, the cut falls at the limit itself.
    QTest::newRow("one long word") << QString(30'000, u'z') << "z" << 20'000 << true;
    // Each smile takes two UTF-16 units. After the "a", 9,999 of them reach 19,999 units; the next
    // would straddle the limit of 20,000, so it is left out whole.
    QTest::newRow("never inside a character") << "a" + smile.repeated(15'000) << smile << 9'999 << true;
  }
  void longAnswersAreShownShortenedAndCopiedWhole() {
    QFETCH(QString, text);
    QFETCH(QString, unit);
    QFETCH(int, unitsShown);
    QFETCH(bool, shortened);
    AssistantAnswerCard card;
    card.setResponse(AssistantResponse{"display", std::nullopt, AssistantDisplayContent{text}});
    const QString html = card.displayHtml();
    // Counts over the whole HTML, so a unit must not occur in the surrounding markup or in the
    // notice.
    QCOMPARE(html.count(unit), unitsShown);
    QCOMPARE(html.contains(AssistantAnswerCard::kShortenedNotice), shortened);
    QVERIFY(!html.contains(QStringLiteral("tail")));
    QCOMPARE(card.copyText(), text);
  }

  // Themed colours follow the application's scheme, and the card says so.
  void cardColoursFollowTheScheme() {
    AssistantAnswerCard card;
    card.setResponse(AssistantResponse{"inject"});
    // The spy starts after setResponse, so it counts only what the theme changes cause.
    QSignalSpy changes(&card, &AssistantAnswerCard::changed);
    ThemeManager::shared().setAppearanceMode(AppearanceMode::Light);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(card.accentColor().name(), QStringLiteral("#0088ff"));
    // Puts back the mode that initTestCase set, as that runs only once for the class.
    ThemeManager::shared().setAppearanceMode(AppearanceMode::Dark);
    QCOMPARE(card.accentColor().name(), QStringLiteral("#0091ff"));
  }
};

QTEST_MAIN(PanelModelsTest)
#include "panel_models_test.moc"
