/*
 * Hands the text to the pasteboard and raises a flag that a timer lowers; repeated clicks while it
 * is up emit no signal.
 */
#include "copy_button_model.h"

#include <QTimer>

#include "ui/pasteboard/pasteboard.h"

namespace murmurine::ui {

void CopyButtonModel::copy(const QString& text) {
  copyToPasteboard(text);
  setCopied(true);
  QTimer::singleShot(kCopiedMs, this, [this] { setCopied(false); });
}

void CopyButtonModel::setCopied(bool copied) {
  if (isCopied_ == copied) return;
  isCopied_ = copied;
  emit isCopiedChanged();
}

}  // namespace murmurine::ui
