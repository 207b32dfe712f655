/*
 * Checks the HTML that renderInlineMarkdown produces for inline markdown, comparing whole strings
 * so that a stray or missing tag fails. The rows go from plain emphasis through code spans and
 * links to nesting and unclosed syntax, then to scan bounds and to markup and addresses that must
 * not come through. A link whose address is not allowed is expected as its bare text, so an output
 * such as "a" shows that the link was parsed and then dropped.
 */
#include "ui/panels/answer/inline_markdown.h"

#include <QTest>

using murmurine::ui::renderInlineMarkdown;

namespace {

// Must stay the same colour as the #0091ff written in anchor().
const QColor kLinkColor(0x00, 0x91, 0xFF);

// `href` and `inner` go in as they are, so callers pass them already escaped. The two-argument
// arg() fills both places in one pass, so a "%2" inside an address would not be replaced.
QString anchor(const QString& href, const QString& inner) {
  return QStringLiteral("<a href=\"%1\" style=\"color:#0091ff\">%2</a>").arg(href, inner);
}

}  // namespace

// Server text becomes rich text only through escaping and the inline
// elements of markdown.
class InlineMarkdownTest : public QObject {
  Q_OBJECT

 private slots:
  void rendersInlineElements_data() {
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("html");
    QTest::newRow("plain") << "Hello, world."
                           << "Hello, world.";
    QTest::newRow("emphasis") << "**bold**, *italic*, _under_ and ~~gone~~"
                              << "<b>bold</b>, <i>italic</i>, <i>under</i> and <s>gone</s>";
    // Of three stars on each side, the inner two make the bold and the outer one the italics.
    QTest::newRow("strong and emphasis") << "***both***"
                                         << "<i><b>both</b></i>";
    QTest::newRow("nested") << "*a **b** c*"
                            << "<i>a <b>b</b> c</i>";
    QTest::newRow("single tilde") << "~one~"
                                  << "<s>one</s>";
    // Runs of one or two tildes strike text through; a longer run is plain text.
    QTest::newRow("three tildes stay") << "~~~three~~~"
                                       << "~~~three~~~";
    // The single closing star pairs with the nearer of the two opening ones, and the other is left
    // as text.
    QTest::newRow("unbalanced run") << "**bold*"
                                    << "*<i>bold</i>";
    // A star followed by a space cannot open emphasis.
    QTest::newRow("spaced stars stay") << "2 * 3 * 4"
                                       << "2 * 3 * 4";
    QTest::newRow("underscores inside words stay") << "snake_case_name"
                                                   << "snake_case_name";
    // A backslash escapes punctuation only, so the one before "q" is kept.
    QTest::newRow("backslash escapes") << "\\*not italic\\* \\q"
                                       << "*not italic* \\q";
    QTest::newRow("code span") << "`a*b*c` **x**"
                               << "<code>a*b*c</code> <b>x</b>";
    // The one space inside each end is removed; it is there to keep a backtick apart from the
    // delimiters.
    QTest::newRow("code span with backtick") << "`` a ` b ``"
                                             << "<code>a ` b</code>";
    // A run of two backticks is closed only by another run of two.
    QTest::newRow("unclosed code span") << "``a`"
                                        << "``a`";
    // The ampersand in the address must be escaped for the HTML attribute.
    QTest::newRow("link") << "[site](https://example.com/a?b=1&c=2)"
                          << anchor("https://example.com/a?b=1&amp;c=2", "site");
    // The title is parsed, so the link is recognised, but it does not appear in the output.
    QTest::newRow("link with title") << "[t](http://a.example \"Title\")" << anchor("http://a.example", "t");
    QTest::newRow("link with emphasis") << "[**bold** link](http://a.example)"
                                        << anchor("http://a.example", "<b>bold</b> link");
    QTest::newRow("mail link") << "[write](mailto:help@example.com)" << anchor("mailto:help@example.com", "write");
    QTest::newRow("autolink") << "see <https://example.com/x>"
                              << "see " + anchor("https://example.com/x", "https://example.com/x");
    // Links do not nest: the inner one wins, and the outer brackets and address stay as text.
    QTest::newRow("no link in a link") << "[a [b](http://x.example) c](http://y.example)"
                                       << "[a " + anchor("http://x.example", "b") + " c](http://y.example)";
    QTest::newRow("unclosed link") << "[text](http://x.example"
                                   << "[text](http://x.example";
    QTest::newRow("brackets alone") << "[1] and ]"
                                    << "[1] and ]";
    QTest::newRow("nested emphasis of one kind") << "*a *b c* d*"
                                                 << "<i>a <i>b c</i> d</i>";
    // The multiple-of-three rule of CommonMark: a "*" and a "**" that could both open and close
    // add up to 3 and may not pair. In the first half the two "**" pair with each other; in the
    // second the lone "**" finds no partner and stays as text.
    QTest::newRow("runs inside a word pair by threes") << "*foo**bar**baz* and *foo**bar*"
                                                       << "<i>foo<b>bar</b>baz</i> and <i>foo**bar</i>";
    // The closing "_" ends the italics and discards the "*" opened inside, so the last "*" has
    // nothing to close.
    QTest::newRow("emphasis kinds do not cross") << "_a *b_ c*"
                                                 << "<i>a *b</i> c*";
    // A backtick run of another length is content: "``" inside single backticks, "`" inside double
    // ones.
    QTest::newRow("code spans of other lengths") << "`a``b` ``c`d``"
                                                 << "<code>a``b</code> <code>c`d</code>";
    // The link binds first, so the star in its text cannot close the one outside.
    QTest::newRow("emphasis does not cross a link") << "*[a*](http://x.example)"
                                                    << "*" + anchor("http://x.example", "a*");
    // The image is reduced to its text, and a link within that text still works.
    QTest::newRow("a link in an image") << "![a [b](http://x.example)](y)"
                                        << "a " + anchor("http://x.example", "b");
    // Unescaped, this parenthesis would need a partner before the address could end.
    QTest::newRow("escaped parenthesis in an address")
        << "[a](http://x.example/\\(b)" << anchor("http://x.example/(b", "a");
    QTest::newRow("unclosed link tails") << "[a]([a]([a]("
                                         << "[a]([a]([a](";
    // A pointed address may not contain another "<", so the first link fails. The second is
    // complete, but "d" is no web or mail address, which leaves only "c".
    QTest::newRow("unclosed pointed address") << "[a](<b [c](<d>)"
                                              << "[a](&lt;b c";
    // A space ends the attempt at the first autolink; its "<" is escaped and the scan finds the
    // second.
    QTest::newRow("unclosed autolink") << "<a:b <https://x.example/y>"
                                       << "&lt;a:b " + anchor("https://x.example/y", "https://x.example/y");
    // The bounds that keep every scan short, as CommonMark allows them.
    QTest::newRow("32 parentheses deep") << "[a](" + QString(32, u'(') + "x" + QString(32, u')') + ")"
                                         << "a";
    // One level more than the row above, and the whole text stays as written, since it is no
    // longer a link.
    QTest::newRow("33 parentheses deep") << "[a](" + QString(33, u'(') + "x" + QString(33, u')') + ")"
                                         << "[a](" + QString(33, u'(') + "x" + QString(33, u')') + ")";
    // A title in parentheses cannot hold an unescaped "(", so the first link fails; "(g)" is a
    // valid title, so the second becomes its text "e".
    QTest::newRow("no parenthesis in a title in parentheses") << "[a](b (c(d)) [e](f (g))"
                                                              << "[a](b (c(d)) e";
    // Nothing of the server's own markup passes, nothing is loaded, and only
    // web and mail addresses become clickable.
    QTest::newRow("script") << "<script>alert('x')</script> & \"q\""
                            << "&lt;script&gt;alert('x')&lt;/script&gt; &amp; &quot;q&quot;";
    QTest::newRow("raw image tag") << "<img src=\"http://example.com/t.png\">"
                                   << "&lt;img src=&quot;http://example.com/t.png&quot;&gt;";
    QTest::newRow("markdown image shows its text") << "![a cat](http://example.com/cat.png)"
                                                   << "a cat";
    // The parentheses of "alert(1)" are balanced and belong to the address, so no ")" is left
    // behind.
    QTest::newRow("script link") << "[click](javascript:alert(1))"
                                 << "click";
    QTest::newRow("file link") << "[key](file:///home/u/.ssh/id_rsa)"
                               << "key";
    QTest::newRow("relative link") << "[doc](/path/doc)"
                                   << "doc";
    // Without an allowed scheme the angle brackets go and the address is shown as text.
    QTest::newRow("file autolink") << "<file:///etc/passwd>"
                                   << "file:///etc/passwd";
    // A quote could end the href attribute, so this link is expected as text only.
    QTest::newRow("quote in an address") << "[x](http://a.example/\"onmouseover=\"alert(1))"
                                         << "x";
    // Entities are not decoded: the "&" is escaped and the user sees "&lt;b&gt;" just as it was
    // sent.
    QTest::newRow("entity") << "&lt;b&gt;"
                            << "&amp;lt;b&amp;gt;";
  }
  void rendersInlineElements() {
    QFETCH(QString, markdown);
    QFETCH(QString, html);
    QCOMPARE(renderInlineMarkdown(markdown, kLinkColor), html);
  }

  // Block syntax is not interpreted: headings, lists and blank lines stand
  // as written, with every space and line break.
  void keepsWhitespaceAndBlocks() {
    // The input doubles as the expected output; it must therefore hold no inline markup and no
    // character that needs escaping.
    const QString text = QStringLiteral("# Title\n\n- one\n-  two\n\n    indented\ttab");
    QCOMPARE(renderInlineMarkdown(text, kLinkColor), text);
  }
};

QTEST_GUILESS_MAIN(InlineMarkdownTest)
#include "inline_markdown_test.moc"
