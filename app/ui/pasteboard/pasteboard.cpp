/*
 * Empties the clipboard first, then hands it the new text.
 */
#include "ui/pasteboard/pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace murmurine::ui {

void copyToPasteboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear(QClipboard::Clipboard);
  // The clipboard takes ownership in setMimeData, so nothing deletes this object here.
  auto* plainText = new QMimeData;
  plainText->setText(text);
  clipboard->setMimeData(plainText, QClipboard::Clipboard);
}

}  // namespace murmurine::ui
