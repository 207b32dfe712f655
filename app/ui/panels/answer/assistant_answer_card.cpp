/*
 * Turns one assistant response into the texts, icon, colour and HTML a card shows. The intent
 * string is mapped to a Kind, and the getters choose by it, computing their values from the stored
 * response on each call. A new response and a change of colour scheme both emit `changed`, after
 * which the getters give fresh values.
 */
#include "assistant_answer_card.h"

#include "inline_markdown.h"
#include "ui/theme/theme_manager.h"

namespace murmurine::ui {
namespace {

QString preferenceLine(const core::AssistantPreferencePayload& preference) {
  return preference.key + QStringLiteral(" \u2192 ") + preference.value;
}

// The part of `text` the card shows: all of it, or for an answer longer
// than anyone reads in the card (whose layout would hold the main thread)
// its start, ending at a word's end where one is near.
QStringView shownPart(QStringView text) {
  if (text.size() <= AssistantAnswerCard::kLongestShownText) return text;
  qsizetype end = AssistantAnswerCard::kLongestShownText;
  // Index `end` exists because the text is longer than the limit, and a space there means the last
  // word just fits. The search covers 100 positions: with a limit of 1000 it would test 1000 down
  // to 901.
  for (qsizetype p = end; p > end - 100; --p) {
    if (text[p].isSpace()) return text.first(p);
  }
  // With no space near, the cut could fall inside a surrogate pair; stepping back one unit drops
  // the whole character instead of leaving half.
  if (text[end - 1].isHighSurrogate()) --end;
  return text.first(end);
}

}  // namespace

AssistantAnswerCard::AssistantAnswerCard(QObject* parent) : QObject(parent) {
  connect(&ThemeManager::shared(), &ThemeManager::effectiveColorSchemeChanged, this, &AssistantAnswerCard::changed);
}

void AssistantAnswerCard::setResponse(const core::AssistantResponse& response) {
  response_ = response;
  emit changed();
}

AssistantAnswerCard::Kind AssistantAnswerCard::kind() const {
  if (response_.intent == u"inject") return Kind::Inject;
  if (response_.intent == u"preference") return Kind::Preference;
  // An unknown or empty intent is treated as an answer to display.
  return Kind::Display;
}

std::optional<QString> AssistantAnswerCard::copyTextValue() const {
  switch (kind()) {
    case Kind::Inject:
      return response_.inject_text;
    case Kind::Preference:
      // A preference answer may come without its payload; there is then nothing to copy.
      if (!response_.preference) return std::nullopt;
      return preferenceLine(*response_.preference);
    case Kind::Display:
      break;
  }
  if (!response_.display) return std::nullopt;
  return response_.display->content;
}

// How each kind of answer looks.
struct AssistantAnswerCard::Look {
  ColorPair accent;
  // The views point at string literals, so they stay valid for the whole run.
  QStringView icon;
  QStringView headline;
  QStringView confirmationIcon;
};

const AssistantAnswerCard::Look& AssistantAnswerCard::look() const {
  // Static because look() returns a reference. The accent is a light and dark pair, resolved only
  // in accentColor(), so these entries hold for both schemes.
  static const Look inject{pairs::accent, u"text.cursor", u"Text Generated", u"text.cursor"};
  static const Look preference{
      {u"4CAF50", u"4CAF50"}, u"gearshape.fill", u"Preference Updated", u"checkmark.circle.fill"};
  static const Look display{pairs::magenta, u"sparkles", u"Assistant", u""};
  switch (kind()) {
    case Kind::Inject:
      return inject;
    case Kind::Preference:
      return preference;
    case Kind::Display:
      break;
  }
  return display;
}

QColor AssistantAnswerCard::accentColor() const { return ThemeManager::shared().themedColor(look().accent); }
QString AssistantAnswerCard::icon() const { return look().icon.toString(); }
QString AssistantAnswerCard::headline() const { return look().headline.toString(); }
QString AssistantAnswerCard::confirmationIcon() const { return look().confirmationIcon.toString(); }

QString AssistantAnswerCard::confirmationHeadline() const {
  switch (kind()) {
    case Kind::Inject:
      return QStringLiteral("Text injected");
    case Kind::Preference:
      if (!response_.preference) return QStringLiteral("Preference saved");
      return QStringLiteral("\u201C") + response_.preference->key + QStringLiteral("\u201D updated");
    case Kind::Display:
      break;
  }
  return {};
}

QString AssistantAnswerCard::confirmationDetail() const {
  switch (kind()) {
    case Kind::Inject:
      return response_.inject_text.value_or(QString());
    case Kind::Preference:
      return response_.preference ? preferenceLine(*response_.preference) : QString();
    case Kind::Display:
      break;
  }
  return {};
}

QString AssistantAnswerCard::displayHtml() const {
  if (kind() != Kind::Display) return {};
  // This local string must outlive `shown`, which is only a view into it.
  const QString text = response_.display ? response_.display->content : QString();
  const QStringView shown = shownPart(text);
  QString body = renderInlineMarkdown(shown.toString(), ThemeManager::shared().themedColor(pairs::accent));
  // A shorter view means the text was cut, so the notice follows in the tertiary colour. Its
  // newlines show as a blank line because the enclosing div is pre-wrap.
  if (shown.size() < text.size()) {
    body += QStringLiteral("\n\n<span style=\"color:%1\">%2</span>")
                .arg(ThemeManager::shared().themedColor(pairs::tertiaryText).name(), kShortenedNotice);
  }
  // The body goes in with the last arg() call, so a "%1" within the answer is not taken for a
  // placeholder. With line-distance the 4px are added between lines rather than being the line
  // height.
  return QStringLiteral(
             "<div style=\"white-space:pre-wrap; margin:0; line-height:4px; "
             "-qt-line-height-type:line-distance;\">%1</div>")
      .arg(body);
}

}  // namespace murmurine::ui
