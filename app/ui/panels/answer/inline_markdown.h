#pragma once

#include <QColor>
#include <QString>

namespace murmurine::ui {

// Renders server text as a fragment of Qt rich text: the text is escaped
// first, so none of its own HTML passes; then only the inline elements of
// markdown are interpreted (emphasis, strong, strikethrough, code spans,
// links and autolinks) while whitespace and line breaks are kept as they
// stand. Links become clickable only for http, https and mailto addresses
// (drawn in `linkColor`); any other link, and every image, shows its text
// alone, so nothing is ever loaded. The fragment needs a container with
// "white-space: pre-wrap".
QString renderInlineMarkdown(const QString& text, const QColor& linkColor);

}  // namespace murmurine::ui
