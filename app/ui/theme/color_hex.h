#pragma once

#include <QColor>
#include <QStringView>

namespace murmurine::ui {

// Turns a hexadecimal colour text into an sRGB colour. Characters that are
// neither letters nor digits are trimmed from both ends ("#FF0000" works); the
// rest is read as a hexadecimal number up to the first non-hex character (an
// optional 0x prefix is accepted). Six characters are RRGGBB, eight AARRGGBB
// (the prefix counts); any other length gives opaque black. Never fails.
QColor colorFromHex(QStringView text);

}  // namespace murmurine::ui
