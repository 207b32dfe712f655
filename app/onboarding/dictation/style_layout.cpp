/*
 * Keeps the name, icon and accent colour of the mock applications in one table, which the lookups
 * by enum value, the search by raw text and the maps for QML share.
 */
#include "onboarding/dictation/style_layout.h"

#include <array>

#include "ui/theme/theme.h"

namespace murmurine::onboarding {
namespace {

struct LayoutLook {
  StyleLayout layout;
  const char* raw;
  const char* icon;
  const char* accentHex;
};

// The rows must stand in the order of the enumerators, because look() takes the enum value as the
// index: StyleLayout::note is 1 and finds the second row.
constexpr std::array<LayoutLook, 3> kLooks{{
    {StyleLayout::mail, "Mail", "envelope", "3B82F6"},
    {StyleLayout::note, "Note", "note.text", "F59E0B"},
    {StyleLayout::message, "Message", "message", "34C759"},
}};

const LayoutLook& look(StyleLayout layout) { return kLooks[static_cast<int>(layout)]; }

// accentColor() finds the row again through its layout field, so a row whose field did not match
// its position would get another row's colour.
QVariantMap describe(const LayoutLook& look) {
  return {{QStringLiteral("name"), QString::fromLatin1(look.raw)},
          {QStringLiteral("icon"), QString::fromLatin1(look.icon)},
          {QStringLiteral("accent"), accentColor(look.layout)}};
}

}  // namespace

QString rawValue(StyleLayout layout) { return QString::fromLatin1(look(layout).raw); }

std::optional<StyleLayout> styleLayoutFromRaw(const QString& raw) {
  for (const LayoutLook& candidate : kLooks) {
    if (raw == QLatin1String(candidate.raw)) return candidate.layout;
  }
  return std::nullopt;
}

QString icon(StyleLayout layout) { return QString::fromLatin1(look(layout).icon); }

QColor accentColor(StyleLayout layout) { return ui::Theme::colorFromHex(QString::fromLatin1(look(layout).accentHex)); }

QVariantList StyleLayouts::all() {
  QVariantList layouts;
  for (const LayoutLook& each : kLooks) layouts.append(describe(each));
  return layouts;
}

QVariantMap StyleLayouts::named(const QString& raw) {
  const std::optional<StyleLayout> layout = styleLayoutFromRaw(raw);
  return layout ? describe(look(*layout)) : QVariantMap{};
}

}  // namespace murmurine::onboarding
