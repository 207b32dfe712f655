#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>

#include "core/models/assistant_response.h"

namespace murmurine::ui {

// What the answer card shows for one assistant answer, laid out by its
// intent: "inject" and "preference" have cards of their own, every other
// intent shows the display text. Colours are themed and follow the
// application's effective scheme; `changed` fires when the answer or the
// scheme changes.
class AssistantAnswerCard : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the assistant overlay model owns the answer card")
  Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
  Q_PROPERTY(QString icon READ icon NOTIFY changed)
  Q_PROPERTY(QString headline READ headline NOTIFY changed)
  Q_PROPERTY(bool hasCopyText READ hasCopyText NOTIFY changed)
  Q_PROPERTY(QString copyText READ copyText NOTIFY changed)
  Q_PROPERTY(bool showsConfirmation READ showsConfirmation NOTIFY changed)
  Q_PROPERTY(QString confirmationIcon READ confirmationIcon NOTIFY changed)
  Q_PROPERTY(QString confirmationHeadline READ confirmationHeadline NOTIFY changed)
  Q_PROPERTY(QString confirmationDetail READ confirmationDetail NOTIFY changed)
  Q_PROPERTY(bool confirmationEndsCard READ confirmationEndsCard NOTIFY changed)
  Q_PROPERTY(QString displayHtml READ displayHtml NOTIFY changed)
  Q_PROPERTY(bool hasRequestId READ hasRequestId NOTIFY changed)
  Q_PROPERTY(QString requestId READ requestId NOTIFY changed)

 public:
  enum class Kind { Inject, Preference, Display };

  // A display text longer than this many characters is shown shortened,
  // followed by kShortenedNotice; the copy button still copies all of it.
  static constexpr qsizetype kLongestShownText = 20'000;
  static constexpr QStringView kShortenedNotice = u"Answer shortened here. Copy it for the full text.";

  explicit AssistantAnswerCard(QObject* parent = nullptr);

  void setResponse(const core::AssistantResponse& response);
  Kind kind() const;

  QColor accentColor() const;
  QString icon() const;
  QString headline() const;
  bool hasCopyText() const { return copyTextValue().has_value(); }
  QString copyText() const { return copyTextValue().value_or(QString()); }
  bool showsConfirmation() const { return kind() != Kind::Display; }
  QString confirmationIcon() const;
  QString confirmationHeadline() const;
  // Empty when there is none.
  QString confirmationDetail() const;
  // Whether the confirmation's tinted row is the last thing on the card (no
  // detail under it, no feedback row), so it follows the card's corners.
  bool confirmationEndsCard() const { return showsConfirmation() && confirmationDetail().isEmpty() && !hasRequestId(); }
  // The display text as rich text (escaped markdown, inline elements only),
  // in a block that keeps its whitespace and spaces its lines by 4; a text
  // longer than kLongestShownText is shortened, with a notice.
  QString displayHtml() const;
  bool hasRequestId() const { return response_.request_id.has_value(); }
  QString requestId() const { return response_.request_id.value_or(QString()); }

 signals:
  void changed();

 private:
  struct Look;
  const Look& look() const;
  // What the copy button copies; nothing when the answer lacks it.
  std::optional<QString> copyTextValue() const;

  core::AssistantResponse response_;
};

}  // namespace murmurine::ui
