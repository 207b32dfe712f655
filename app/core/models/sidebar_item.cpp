/*
 * Maps sidebar items to their texts, symbol names and colours through one constexpr table. Lookups
 * by item index the table directly with the enumerator's value, which a compile-time check keeps
 * valid, while the lookup by raw value scans it. Colours are stored as hex text and parsed into a
 * second array of the same order when first asked for.
 */
#include "core/models/sidebar_item.h"

#include <array>

#include "ui/theme/color_hex.h"

namespace murmurine::core {
namespace {

struct SidebarItemInfo {
  SidebarItem item;
  // Kept apart from the title because the two can differ: Preferences has the raw value
  // "preferences" but shows "Persona".
  const char* rawValue;
  const char* title;
  const char* iconName;
  // Hex digits without a leading '#', in UTF-16 as passed to ui::colorFromHex.
  const char16_t* gradientStart;
  const char16_t* gradientEnd;
};

// In the order of all items.
constexpr std::array kItems{
    SidebarItemInfo{SidebarItem::Dashboard, "dashboard", "Dashboard", "square.grid.2x2.fill", u"7C7AED", u"5E5CE6"},
    SidebarItemInfo{SidebarItem::Dictation, "dictation", "Dictation", "mic.fill", u"F87171", u"EF4444"},
    SidebarItemInfo{SidebarItem::History, "history", "History", "clock.fill", u"FB923C", u"EA580C"},
    SidebarItemInfo{SidebarItem::Stats, "stats", "Stats", "chart.bar.fill", u"FB923C", u"EA580C"},
    SidebarItemInfo{SidebarItem::Dictionary, "dictionary", "Dictionary", "text.book.closed.fill", u"A1A1AA", u"71717A"},
    SidebarItemInfo{SidebarItem::Actions, "actions", "Actions", "bolt.fill", u"F87171", u"EF4444"},
    SidebarItemInfo{SidebarItem::Preferences, "preferences", "Persona", "person.text.rectangle.fill", u"7C3AED",
                    u"A855F7"},
    SidebarItemInfo{SidebarItem::Settings, "settings", "Settings", "gearshape.fill", u"A1A1AA", u"71717A"},
    SidebarItemInfo{SidebarItem::Help, "help", "Help & Documentation", "questionmark.circle.fill", u"7DD3FC",
                    u"0EA5E9"},
    SidebarItemInfo{SidebarItem::Account, "account", "Account", "person.circle.fill", u"A1A1AA", u"71717A"},
};

// Swapping two rows or inserting an enumerator in the middle without its row stops the build here,
// instead of giving items each other's titles and icons. A new enumerator needs its row at the
// same position.
static_assert(
    [] {
      for (std::size_t i = 0; i < kItems.size(); ++i) {
        if (std::size_t(kItems[i].item) != i) return false;
      }
      return true;
    }(),
    "the table follows the order of the enumeration");

// No range check: `item` must be one of the declared enumerators. The reference points into static
// storage and stays valid.
const SidebarItemInfo& info(SidebarItem item) { return kItems[std::size_t(item)]; }

struct Gradient {
  QColor start;
  QColor end;
};

// The colours are made once, on first use.
const Gradient& gradient(SidebarItem item) {
  // C++ initializes a function-local static once even when threads race for it, so later calls
  // only index the array.
  static const std::array<Gradient, kItems.size()> gradients = [] {
    std::array<Gradient, kItems.size()> made;
    for (std::size_t i = 0; i < kItems.size(); ++i) {
      made[i] = {ui::colorFromHex(kItems[i].gradientStart), ui::colorFromHex(kItems[i].gradientEnd)};
    }
    return made;
  }();
  return gradients[std::size_t(item)];
}

}  // namespace

QString rawValue(SidebarItem item) { return QLatin1String(info(item).rawValue); }

std::optional<SidebarItem> sidebarItemFromRawValue(QStringView raw) {
  for (const SidebarItemInfo& candidate : kItems) {
    // Compares the view directly with the Latin-1 text, without building a QString per candidate.
    if (raw == QLatin1String(candidate.rawValue)) return candidate.item;
  }
  return std::nullopt;
}

QList<SidebarItem> allSidebarItems() {
  QList<SidebarItem> items;
  for (const SidebarItemInfo& candidate : kItems) items.append(candidate.item);
  return items;
}

// Titles are read as UTF-8 and may hold non-ASCII characters; raw values and icon names are read
// as Latin-1 and should stay ASCII.
QString title(SidebarItem item) { return QString::fromUtf8(info(item).title); }

QString iconName(SidebarItem item) { return QLatin1String(info(item).iconName); }

QColor gradientStart(SidebarItem item) { return gradient(item).start; }

QColor gradientEnd(SidebarItem item) { return gradient(item).end; }

}  // namespace murmurine::core
