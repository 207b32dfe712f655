#include "inline_markdown.h"

#include <QUrl>
#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace murmurine::ui {
namespace {

bool isAsciiPunctuation(QChar c) {
  return c.unicode() < 128 && QStringView(u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~").contains(c);
}
bool isPunctuation(QChar c) { return c.isPunct() || c.isSymbol(); }
bool isWhitespace(QChar c) { return c.isSpace(); }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isSchemeCharacter(QChar c) {
  return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'.' || c == u'-';
}
// The characters at which plain text may stop being plain.
bool isSpecial(QChar c) { return QStringView(u"\\`*_~[]!<").contains(c); }

// Deeper parentheses in a link destination end the link: the bound that
// keeps every destination scan short.
constexpr int kMaxDestinationParenDepth = 32;

// One piece of the rendered text: ready HTML, or a run of emphasis
// delimiters whose characters are either matched into tags or shown. Kept
// small: a hostile text makes one piece of nearly every character.
struct Piece {
  QString html{};
  // Neighbours on the delimiter list while the run is on it.
  qsizetype previous = -1;
  qsizetype next = -1;
  int count = 0;  // characters of the run not matched yet
  int originalCount = 0;
  int tags = -1;      // the run's RunTags, once it matched
  QChar delimiter{};  // '*', '_' or '~' for a run; null for HTML
  bool canOpen = false;
  bool canClose = false;
  bool isBracket = false;  // the "[" or "![" of a possible link, later its opening tag
};

// The tag letters a run matched, innermost first: those it opens, after its
// remaining characters, and those it closes, before them.
struct RunTags {
  QString open;
  QString close;
};

struct Bracket {
  qsizetype piece;
  bool isImage;
  qsizetype delimitersBelow;  // the last delimiter before the bracket, or -1
  int linksBefore;            // links formed before the bracket opened
};

// Where each length of backtick run occurs, so that a code span finds its
// closing run without rescanning the text.
class BacktickRuns {
 public:
  explicit BacktickRuns(const QString& text) {
    for (qsizetype p = 0; p < text.size();) {
      if (text[p] != u'`') {
        ++p;
        continue;
      }
      const qsizetype start = p;
      while (p < text.size() && text[p] == u'`') ++p;
      runs_[p - start].starts.push_back(start);
    }
  }

  // The first run of exactly `length` backticks starting at `from` or
  // later, or -1. Calls come with `from` never decreasing.
  qsizetype next(qsizetype length, qsizetype from) {
    const auto found = runs_.find(length);
    if (found == runs_.end()) return -1;
    Runs& runs = found->second;
    while (runs.cursor < runs.starts.size() && runs.starts[runs.cursor] < from) ++runs.cursor;
    return runs.cursor < runs.starts.size() ? runs.starts[runs.cursor] : -1;
  }

 private:
  struct Runs {
    std::vector<qsizetype> starts;
    size_t cursor = 0;
  };
  std::unordered_map<qsizetype, Runs> runs_;
};

// A single left-to-right pass over the text with CommonMark's bounds (a
// delimiter list with per-kind lower limits for openers, a limit on link
// parentheses, one index of backtick runs), so the time grows linearly
// with the text whatever it holds.
class InlineRenderer {
 public:
  InlineRenderer(const QString& text, const QColor& linkColor) : text_(text), linkColor_(linkColor.name()) {}

  QString render() {
    while (pos_ < text_.size()) step();
    processEmphasis(-1);
    return join();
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
      plainText();
    }
  }

  // The character at the position and everything up to the next one that
  // may start markup.
  void plainText() {
    qsizetype end = pos_ + 1;
    while (end < text_.size() && !isSpecial(text_[end])) ++end;
    appendText(QStringView(text_).sliced(pos_, end - pos_));
    pos_ = end;
  }

  void appendText(QStringView plain) { appendHtml(plain.toString().toHtmlEscaped()); }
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
      appendText(QStringView(text_).sliced(pos_ + 1, 1));
      pos_ += 2;
    } else {
      appendText(u"\\");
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
    if (!backtickRuns_) backtickRuns_.emplace(text_);
    const qsizetype closing = backtickRuns_->next(ticks, pos_ + ticks);
    if (closing < 0) {
      appendText(QString(ticks, u'`'));
      pos_ += ticks;
      return;
    }
    QStringView code = QStringView(text_).sliced(pos_ + ticks, closing - pos_ - ticks);
    if (code.size() >= 2 && code.front() == u' ' && code.back() == u' ' && !code.trimmed().isEmpty()) {
      code = code.sliced(1, code.size() - 2);
    }
    appendHtml(QStringLiteral("<code>") + code.toString().toHtmlEscaped() + QStringLiteral("</code>"));
    pos_ = closing + ticks;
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
    Piece run{.count = int(length), .originalCount = int(length), .delimiter = c};
    if (c == u'_') {
      run.canOpen = leftFlanking && (!rightFlanking || isPunctuation(before));
      run.canClose = rightFlanking && (!leftFlanking || isPunctuation(after));
    } else {
      run.canOpen = leftFlanking;
      run.canClose = rightFlanking;
    }
    run.previous = lastDelimiter_;
    pieces_.push_back(run);
    const qsizetype index = qsizetype(pieces_.size()) - 1;
    if (lastDelimiter_ >= 0) pieces_[lastDelimiter_].next = index;
    lastDelimiter_ = index;
  }

  void openBracket(bool isImage) {
    pieces_.push_back(Piece{.html = isImage ? QStringLiteral("![") : QStringLiteral("["), .isBracket = true});
    brackets_.push_back(Bracket{qsizetype(pieces_.size()) - 1, isImage, lastDelimiter_, linksFormed_});
    pos_ += isImage ? 2 : 1;
  }

  void closeBracket() {
    ++pos_;
    if (brackets_.empty()) {
      appendText(u"]");
      return;
    }
    const Bracket bracket = brackets_.back();
    brackets_.pop_back();
    // No link inside a link: a link formed since this bracket opened makes
    // it plain text.
    const bool active = bracket.isImage || bracket.linksBefore == linksFormed_;
    QString destination;
    const qsizetype end = active ? linkTail(pos_, &destination) : -1;
    if (end < 0) {
      appendText(u"]");
      return;
    }
    pos_ = end;
    processEmphasis(bracket.delimitersBelow);
    const QString openTag = bracket.isImage ? QString() : linkOpenTag(destination);
    pieces_[bracket.piece].html = openTag;
    if (!openTag.isEmpty()) appendHtml(QStringLiteral("</a>"));
    if (!bracket.isImage) ++linksFormed_;
  }

  // The "(destination "title")" after a closing bracket; returns the position
  // after it, or -1 when there is none.
  qsizetype linkTail(qsizetype p, QString* destination) const {
    if (at(p) != u'(' || p >= text_.size()) return -1;
    p = skipSpaces(p + 1);
    if (at(p) == u'<') {
      // Ends at the first '>'; a '<' or a line break before it ends the link.
      const qsizetype start = p + 1;
      for (++p; p < text_.size() && text_[p] != u'>'; ++p) {
        if (text_[p] == u'<' || text_[p] == u'\n') return -1;
      }
      if (p >= text_.size()) return -1;
      *destination = text_.mid(start, p - start);
      ++p;
    } else {
      int depth = 0;
      const qsizetype start = p;
      for (; p < text_.size(); ++p) {
        const QChar c = text_[p];
        if (c == u'\\' && isAsciiPunctuation(at(p + 1))) {
          ++p;
          continue;
        }
        if (isWhitespace(c) || c.unicode() < 0x20 || (c == u')' && depth == 0)) break;
        if (c == u'(' && ++depth > kMaxDestinationParenDepth) return -1;
        if (c == u')') --depth;
      }
      if (depth != 0 || (p == start && at(p) != u')')) return -1;
      *destination = unescaped(QStringView(text_).sliced(start, p - start));
    }
    const qsizetype afterDestination = p;
    p = skipSpaces(p);
    if (p > afterDestination && (at(p) == u'"' || at(p) == u'\'' || at(p) == u'(')) {
      const qsizetype close = titleEnd(p);
      if (close < 0) return -1;
      p = skipSpaces(close + 1);
    }
    return at(p) == u')' && p < text_.size() ? p + 1 : -1;
  }

  // The closing character of the title opening at `p`, or -1. A title in
  // parentheses holds no other parenthesis.
  qsizetype titleEnd(qsizetype p) const {
    const QChar opener = text_[p];
    const QChar closer = opener == u'(' ? QChar(u')') : opener;
    for (++p; p < text_.size(); ++p) {
      if (text_[p] == closer) return p;
      if (opener == u'(' && text_[p] == u'(') return -1;
    }
    return -1;
  }

  // `text` with each backslash before ASCII punctuation taken out.
  static QString unescaped(QStringView text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype p = 0; p < text.size(); ++p) {
      if (text[p] == u'\\' && p + 1 < text.size() && isAsciiPunctuation(text[p + 1])) ++p;
      plain.append(text[p]);
    }
    return plain;
  }

  qsizetype skipSpaces(qsizetype p) const {
    while (p < text_.size() && (text_[p] == u' ' || text_[p] == u'\t' || text_[p] == u'\n')) ++p;
    return p;
  }

  // "<scheme:address>": a scheme of 2 to 32 letters, digits, '+', '.' or '-'
  // starting with a letter, then anything but spaces, controls and angles.
  bool autolink() {
    const qsizetype schemeStart = pos_ + 1;
    if (!isAsciiLetter(at(schemeStart))) return false;
    qsizetype p = schemeStart + 1;
    while (p < text_.size() && p - schemeStart < 32 && isSchemeCharacter(text_[p])) ++p;
    if (p - schemeStart < 2 || at(p) != u':') return false;
    for (++p; p < text_.size(); ++p) {
      const QChar c = text_[p];
      if (c == u' ' || c.unicode() < 0x20 || c == u'<' || c == u'>') break;
    }
    if (at(p) != u'>' || p >= text_.size()) return false;
    const QString address = text_.mid(schemeStart, p - schemeStart);
    const QString openTag = linkOpenTag(address);
    appendHtml(openTag.isEmpty() ? address.toHtmlEscaped()
                                 : openTag + address.toHtmlEscaped() + QStringLiteral("</a>"));
    pos_ = p + 1;
    return true;
  }

  // The anchor's opening tag, or nothing for an address that must not
  // become clickable.
  QString linkOpenTag(const QString& destination) const {
    const QUrl url(destination, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool safe = url.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"mailto");
    if (!safe) return {};
    return QStringLiteral("<a href=\"%1\" style=\"color:%2\">")
        .arg(QString::fromLatin1(url.toEncoded()).toHtmlEscaped(), linkColor_);
  }

  // Openers already known to fail a closer are never searched again: one
  // lower limit per kind of closer (its character, and for '*' and '_' its
  // length modulo 3 and whether it can open; for '~' its length).
  static size_t openerKind(const Piece& closer) {
    if (closer.delimiter == u'~') return size_t(12 + closer.originalCount - 1);
    const size_t base = closer.delimiter == u'*' ? 0 : 6;
    return base + size_t(closer.originalCount % 3) * 2 + (closer.canOpen ? 1 : 0);
  }

  static bool pairs(const Piece& open, const Piece& close) {
    if (open.delimiter != close.delimiter || !open.canOpen) return false;
    if (close.delimiter == u'~') return open.count == close.count;
    const bool eitherBoth = open.canClose || close.canOpen;
    const int sum = open.originalCount + close.originalCount;
    return !(eitherBoth && sum % 3 == 0 && !(open.originalCount % 3 == 0 && close.originalCount % 3 == 0));
  }

  // Matches closing runs on the delimiter list above `bottom` with the
  // nearest opening run before them, the way CommonMark pairs emphasis,
  // then takes those runs off the list.
  void processEmphasis(qsizetype bottom) {
    std::array<qsizetype, 14> openersBottom;
    openersBottom.fill(bottom);
    qsizetype closer = lastDelimiter_;
    if (closer <= bottom) return;
    while (pieces_[closer].previous > bottom) closer = pieces_[closer].previous;
    while (closer >= 0) {
      Piece& close = pieces_[closer];
      if (!close.canClose) {
        closer = close.next;
        continue;
      }
      // Pieces stand in text order, so an index compares positions.
      const size_t kind = openerKind(close);
      const qsizetype limit = std::max(bottom, openersBottom[kind]);
      qsizetype opener = close.previous;
      while (opener > limit && !pairs(pieces_[opener], close)) opener = pieces_[opener].previous;
      if (opener <= limit) {
        openersBottom[kind] = close.previous;
        const qsizetype next = close.next;
        if (!close.canOpen) unlink(closer);
        closer = next;
        continue;
      }
      Piece& open = pieces_[opener];
      const int used = close.delimiter == u'~' ? close.count : (open.count >= 2 && close.count >= 2 ? 2 : 1);
      const QChar tag = close.delimiter == u'~' ? u's' : used == 2 ? u'b' : u'i';
      tagsOf(open).open.append(tag);
      tagsOf(close).close.append(tag);
      open.count -= used;
      close.count -= used;
      // Runs between the pair can no longer pair with anything.
      open.next = closer;
      close.previous = opener;
      if (open.count == 0) unlink(opener);
      if (close.count == 0) {
        const qsizetype next = close.next;
        unlink(closer);
        closer = next;
      }
    }
    lastDelimiter_ = bottom;
    if (bottom >= 0) pieces_[bottom].next = -1;
  }

  RunTags& tagsOf(Piece& run) {
    if (run.tags < 0) {
      run.tags = int(tags_.size());
      tags_.emplace_back();
    }
    return tags_[run.tags];
  }

  void unlink(qsizetype index) {
    Piece& piece = pieces_[index];
    if (piece.previous >= 0) pieces_[piece.previous].next = piece.next;
    if (piece.next >= 0) {
      pieces_[piece.next].previous = piece.previous;
    } else {
      lastDelimiter_ = piece.previous;
    }
    piece.previous = piece.next = -1;
  }

  QString join() const {
    QString html;
    for (const Piece& piece : pieces_) {
      if (piece.delimiter.isNull()) {
        html += piece.html;
        continue;
      }
      static const RunTags kNone;
      const RunTags& tags = piece.tags < 0 ? kNone : tags_[piece.tags];
      for (const QChar tag : tags.close) html.append(u"</").append(tag).append(u'>');
      html.append(QString(piece.count, piece.delimiter));
      for (auto tag = tags.open.crbegin(); tag != tags.open.crend(); ++tag) html.append(u'<').append(*tag).append(u'>');
    }
    return html;
  }

  const QString& text_;
  const QString linkColor_;
  qsizetype pos_ = 0;
  std::vector<Piece> pieces_;
  std::vector<RunTags> tags_;
  qsizetype lastDelimiter_ = -1;
  std::vector<Bracket> brackets_;
  int linksFormed_ = 0;
  std::optional<BacktickRuns> backtickRuns_;
};

}  // namespace

QString renderInlineMarkdown(const QString& text, const QColor& linkColor) {
  return InlineRenderer(text, linkColor).render();
}

}  // namespace murmurine::ui
