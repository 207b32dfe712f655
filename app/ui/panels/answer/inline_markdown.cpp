#include "inline_markdown.h"

#include <QRegularExpression>
#include <QUrl>
#include <vector>

namespace murmurine::ui {
namespace {

bool isAsciiPunctuation(QChar c) {
  return c.unicode() < 128 && QStringView(u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~").contains(c);
}
bool isPunctuation(QChar c) { return c.isPunct() || c.isSymbol(); }
bool isWhitespace(QChar c) { return c.isSpace(); }

// One piece of the rendered text: ready HTML, or a run of emphasis
// delimiters whose characters are either matched into tags or shown.
struct Piece {
  QString html{};
  QChar delimiter{};  // '*', '_' or '~' for a run; null for HTML
  int count = 0;      // characters of the run not matched yet
  int originalCount = 0;
  bool canOpen = false;
  bool canClose = false;
  bool active = true;
  bool isBracket = false;  // the "[" or "![" of a possible link
  QString openTags{};      // after the run's remaining characters
  QString closeTags{};     // before them
};

struct Bracket {
  qsizetype piece;
  bool isImage;
  bool active = true;
};

class InlineRenderer {
 public:
  InlineRenderer(const QString& text, const QColor& linkColor) : text_(text), linkColor_(linkColor.name()) {}

  QString render() {
    while (pos_ < text_.size()) step();
    processEmphasis(0);
    return join(0);
  }

 private:
  QChar at(qsizetype index) const { return index >= 0 && index < text_.size() ? text_[index] : QChar(u' '); }

  void step() {
    const QChar c = text_[pos_];
    if (c == u'\\') {
      backslash();
    } else if (c == u'`') {
      codeSpan();
    } else if (c == u'*' || c == u'_' || c == u'~') {
      delimiterRun(c);
    } else if (c == u'[' || (c == u'!' && at(pos_ + 1) == u'[')) {
      openBracket(c == u'!');
    } else if (c == u']') {
      closeBracket();
    } else if (!(c == u'<' && autolink())) {
      appendText(QString(c));
      ++pos_;
    }
  }

  void appendText(const QString& plain) { appendHtml(plain.toHtmlEscaped()); }
  void appendHtml(const QString& html) {
    if (!pieces_.empty() && pieces_.back().delimiter.isNull() && !pieces_.back().isBracket) {
      pieces_.back().html += html;
    } else {
      pieces_.push_back(Piece{.html = html});
    }
  }

  void backslash() {
    const QChar next = at(pos_ + 1);
    if (pos_ + 1 < text_.size() && isAsciiPunctuation(next)) {
      appendText(QString(next));
      pos_ += 2;
    } else {
      appendText(QStringLiteral("\\"));
      ++pos_;
    }
  }

  qsizetype runLength(qsizetype from, QChar c) const {
    qsizetype end = from;
    while (end < text_.size() && text_[end] == c) ++end;
    return end - from;
  }

  void codeSpan() {
    const qsizetype ticks = runLength(pos_, u'`');
    for (qsizetype search = pos_ + ticks; search < text_.size();) {
      if (text_[search] != u'`') {
        ++search;
        continue;
      }
      const qsizetype closing = runLength(search, u'`');
      if (closing == ticks) {
        QString code = text_.mid(pos_ + ticks, search - pos_ - ticks);
        if (code.size() >= 2 && code.front() == u' ' && code.back() == u' ' && !code.trimmed().isEmpty()) {
          code = code.mid(1, code.size() - 2);
        }
        appendHtml(QStringLiteral("<code>") + code.toHtmlEscaped() + QStringLiteral("</code>"));
        pos_ = search + closing;
        return;
      }
      search += closing;
    }
    appendText(QString(ticks, u'`'));
    pos_ += ticks;
  }

  void delimiterRun(QChar c) {
    const qsizetype length = runLength(pos_, c);
    const QChar before = at(pos_ - 1);
    const QChar after = at(pos_ + length);
    pos_ += length;
    if (c == u'~' && length > 2) {
      appendText(QString(length, c));
      return;
    }
    const bool leftFlanking =
        !isWhitespace(after) && (!isPunctuation(after) || isWhitespace(before) || isPunctuation(before));
    const bool rightFlanking =
        !isWhitespace(before) && (!isPunctuation(before) || isWhitespace(after) || isPunctuation(after));
    Piece run{.delimiter = c, .count = int(length), .originalCount = int(length)};
    if (c == u'_') {
      run.canOpen = leftFlanking && (!rightFlanking || isPunctuation(before));
      run.canClose = rightFlanking && (!leftFlanking || isPunctuation(after));
    } else {
      run.canOpen = leftFlanking;
      run.canClose = rightFlanking;
    }
    pieces_.push_back(run);
  }

  void openBracket(bool isImage) {
    pieces_.push_back(Piece{.html = isImage ? QStringLiteral("![") : QStringLiteral("["), .isBracket = true});
    brackets_.push_back(Bracket{qsizetype(pieces_.size()) - 1, isImage});
    pos_ += isImage ? 2 : 1;
  }

  void closeBracket() {
    ++pos_;
    if (brackets_.empty()) {
      appendText(QStringLiteral("]"));
      return;
    }
    const Bracket bracket = brackets_.back();
    brackets_.pop_back();
    QString destination;
    const qsizetype end = bracket.active ? linkTail(pos_, &destination) : -1;
    if (end < 0) {
      appendText(QStringLiteral("]"));
      return;
    }
    pos_ = end;
    processEmphasis(bracket.piece + 1);
    const QString inner = join(bracket.piece + 1);
    pieces_.erase(pieces_.begin() + bracket.piece, pieces_.end());
    appendHtml(bracket.isImage ? inner : link(destination, inner));
    // No link inside a link.
    if (!bracket.isImage) {
      for (Bracket& earlier : brackets_) {
        if (!earlier.isImage) earlier.active = false;
      }
    }
  }

  // The "(destination "title")" after a closing bracket; returns the position
  // after it, or -1 when there is none.
  qsizetype linkTail(qsizetype p, QString* destination) const {
    if (at(p) != u'(' || p >= text_.size()) return -1;
    p = skipSpaces(p + 1);
    if (at(p) == u'<') {
      const qsizetype close = text_.indexOf(u'>', p + 1);
      if (close < 0) return -1;
      *destination = text_.mid(p + 1, close - p - 1);
      if (destination->contains(u'<') || destination->contains(u'\n')) return -1;
      p = close + 1;
    } else {
      int depth = 0;
      const qsizetype start = p;
      for (; p < text_.size(); ++p) {
        const QChar c = text_[p];
        if (c == u'\\' && isAsciiPunctuation(at(p + 1))) {
          destination->append(text_[++p]);
          continue;
        }
        if (isWhitespace(c) || c.unicode() < 0x20 || (c == u')' && depth == 0)) break;
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        destination->append(c);
      }
      if (depth != 0 || (p == start && at(p) != u')')) return -1;
    }
    const qsizetype afterDestination = p;
    p = skipSpaces(p);
    if (p > afterDestination && (at(p) == u'"' || at(p) == u'\'' || at(p) == u'(')) {
      const QChar closer = at(p) == u'(' ? QChar(u')') : at(p);
      const qsizetype close = text_.indexOf(closer, p + 1);
      if (close < 0) return -1;
      p = skipSpaces(close + 1);
    }
    return at(p) == u')' && p < text_.size() ? p + 1 : -1;
  }

  qsizetype skipSpaces(qsizetype p) const {
    while (p < text_.size() && (text_[p] == u' ' || text_[p] == u'\t' || text_[p] == u'\n')) ++p;
    return p;
  }

  bool autolink() {
    static const QRegularExpression pattern(QStringLiteral("<([A-Za-z][A-Za-z0-9+.\\-]{1,31}:[^\\s<>\\x00-\\x1f]*)>"));
    const QRegularExpressionMatch match =
        pattern.match(text_, pos_, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch()) return false;
    const QString address = match.captured(1);
    appendHtml(link(address, address.toHtmlEscaped()));
    pos_ += match.capturedLength();
    return true;
  }

  QString link(const QString& destination, const QString& innerHtml) const {
    const QUrl url(destination, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool safe = url.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"mailto");
    if (!safe) return innerHtml;
    return QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>")
        .arg(QString::fromLatin1(url.toEncoded()).toHtmlEscaped(), linkColor_, innerHtml);
  }

  // Matches closing runs with the nearest opening run before them, from
  // `bottom` on, the way CommonMark pairs emphasis.
  void processEmphasis(qsizetype bottom) {
    for (qsizetype closer = bottom; closer < qsizetype(pieces_.size()); ++closer) {
      Piece& close = pieces_[closer];
      while (!close.delimiter.isNull() && close.active && close.canClose && close.count > 0) {
        const qsizetype opener = findOpener(bottom, closer);
        if (opener < 0) break;
        Piece& open = pieces_[opener];
        const int used = close.delimiter == u'~' ? close.count : (open.count >= 2 && close.count >= 2 ? 2 : 1);
        const QString tag = close.delimiter == u'~' ? QStringLiteral("s")
                            : used == 2             ? QStringLiteral("b")
                                                    : QStringLiteral("i");
        open.openTags.prepend(QStringLiteral("<%1>").arg(tag));
        close.closeTags.append(QStringLiteral("</%1>").arg(tag));
        open.count -= used;
        close.count -= used;
        for (qsizetype between = opener + 1; between < closer; ++between) pieces_[between].active = false;
      }
    }
  }

  qsizetype findOpener(qsizetype bottom, qsizetype closer) const {
    const Piece& close = pieces_[closer];
    for (qsizetype index = closer - 1; index >= bottom; --index) {
      const Piece& open = pieces_[index];
      if (open.delimiter != close.delimiter || !open.active || !open.canOpen || open.count == 0) continue;
      if (close.delimiter == u'~') {
        if (open.count == close.count) return index;
        continue;
      }
      const bool eitherBoth = open.canClose || close.canOpen;
      const int sum = open.originalCount + close.originalCount;
      if (eitherBoth && sum % 3 == 0 && !(open.originalCount % 3 == 0 && close.originalCount % 3 == 0)) continue;
      return index;
    }
    return -1;
  }

  QString join(qsizetype from) const {
    QString html;
    for (auto piece = pieces_.begin() + from; piece != pieces_.end(); ++piece) {
      if (piece->delimiter.isNull()) {
        html += piece->html;
      } else {
        html += piece->closeTags + QString(piece->count, piece->delimiter) + piece->openTags;
      }
    }
    return html;
  }

  const QString& text_;
  const QString linkColor_;
  qsizetype pos_ = 0;
  std::vector<Piece> pieces_;
  std::vector<Bracket> brackets_;
};

}  // namespace

QString renderInlineMarkdown(const QString& text, const QColor& linkColor) {
  return InlineRenderer(text, linkColor).render();
}

}  // namespace murmurine::ui
