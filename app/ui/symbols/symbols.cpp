/*
 * Turns symbol names into text that draws an icon when set in the icon font. A name goes through
 * codepoint, which looks it up in the one shared table, and glyph then converts the number to a
 * string, or returns an empty string and logs the name if the lookup gave 0. The table is built on
 * first use and not changed afterwards, and the set of names already warned about is the only
 * state that grows. Both are static, so objects of the class hold no data of their own and the
 * lookups work without one.
 */
#include "ui/symbols/symbols.h"

#include <QDebug>
#include <QSet>

namespace murmurine::ui {

// QML calls this factory to obtain the singleton and the engine then owns the object, so C++ code
// must not keep or delete it. The engine arguments go unused because the object needs nothing from
// them.
Symbols* Symbols::create(QQmlEngine*, QJSEngine*) { return new Symbols; }

// A string from glyph must be drawn in this family. The codepoints lie in Unicode's private use
// area, where a character has no standard meaning, so another font would show a missing-glyph box
// or an unrelated picture. The property is declared constant, so bindings read it without a change
// signal.
QString Symbols::fontFamily() { return QStringLiteral("Material Icons"); }

// Built once, on the first call, and shared by reference from then on. Keys must be unique, since
// a later entry with the same key would replace the earlier one, while codepoints may repeat:
// "gear", "gearshape" and "gearshape.fill" all give 0xE8B8. No entry may use 0, because the
// lookups take 0 to mean that the name is absent. Names match exactly, including case and suffix,
// so "mic" and "mic.fill" are separate entries and a filled name does not fall back to its plain
// form.
const QHash<QString, char32_t>& Symbols::table() {
  // Symbol name of the design -> Material Icons codepoint (icon name after //).
  static const QHash<QString, char32_t> symbols = {
      {QStringLiteral("app.dashed"), 0xE069},                               // web_asset
      {QStringLiteral("arrow.clockwise"), 0xE5D5},                          // refresh
      {QStringLiteral("arrow.counterclockwise"), 0xE042},                   // replay
      {QStringLiteral("arrow.down"), 0xE5DB},                               // arrow_downward
      {QStringLiteral("arrow.left"), 0xE5C4},                               // arrow_back
      {QStringLiteral("arrow.left.arrow.right"), 0xE8D4},                   // swap_horiz
      {QStringLiteral("arrow.right"), 0xE5C8},                              // arrow_forward
      {QStringLiteral("arrow.up"), 0xE5D8},                                 // arrow_upward
      {QStringLiteral("arrow.up.forward"), 0xF1E1},                         // north_east
      {QStringLiteral("arrow.uturn.backward"), 0xE166},                     // undo
      {QStringLiteral("bolt.circle"), 0xE932},                              // offline_bolt
      {QStringLiteral("bolt.fill"), 0xEA0B},                                // bolt
      {QStringLiteral("brain.head.profile"), 0xEA4A},                       // psychology
      {QStringLiteral("camera.viewfinder"), 0xE3B4},                        // center_focus_strong
      {QStringLiteral("character.book.closed.fill"), 0xEA19},               // menu_book
      {QStringLiteral("character.cursor.ibeam"), 0xE165},                   // text_format
      {QStringLiteral("chart.bar.fill"), 0xE26B},                           // bar_chart
      {QStringLiteral("checkmark"), 0xE5CA},                                // check
      {QStringLiteral("checkmark.circle.fill"), 0xE86C},                    // check_circle
      {QStringLiteral("checkmark.shield"), 0xE8E8},                         // verified_user
      {QStringLiteral("chevron.down"), 0xE5CF},                             // expand_more
      {QStringLiteral("chevron.left"), 0xE5CB},                             // chevron_left
      {QStringLiteral("chevron.left.forwardslash.chevron.right"), 0xE86F},  // code
      {QStringLiteral("chevron.right"), 0xE5CC},                            // chevron_right
      {QStringLiteral("chevron.up"), 0xE5CE},                               // expand_less
      {QStringLiteral("clock"), 0xE8B5},                                    // schedule
      {QStringLiteral("clock.fill"), 0xE924},                               // watch_later
      {QStringLiteral("cloud.fill"), 0xE2BD},                               // cloud
      {QStringLiteral("control"), 0xEAE6},                                  // keyboard_control_key
      {QStringLiteral("doc.on.clipboard"), 0xE14F},                         // content_paste
      {QStringLiteral("doc.on.clipboard.fill"), 0xE85D},                    // assignment
      {QStringLiteral("doc.on.doc"), 0xE14D},                               // content_copy
      {QStringLiteral("doc.text"), 0xEF42},                                 // article
      {QStringLiteral("doc.text.fill"), 0xE873},                            // description
      {QStringLiteral("dollarsign.circle.fill"), 0xE263},                   // monetization_on
      {QStringLiteral("ellipsis.circle.fill"), 0xEF64},                     // pending
      {QStringLiteral("envelope"), 0xE0E1},                                 // mail_outline
      {QStringLiteral("envelope.fill"), 0xE158},                            // mail
      {QStringLiteral("exclamationmark.bubble"), 0xE87F},                   // feedback
      {QStringLiteral("exclamationmark.circle.fill"), 0xE000},              // error
      {QStringLiteral("exclamationmark.triangle.fill"), 0xE002},            // warning
      {QStringLiteral("folder.fill"), 0xE2C7},                              // folder
      {QStringLiteral("fork.knife"), 0xE56C},                               // restaurant
      {QStringLiteral("gear"), 0xE8B8},                                     // settings
      {QStringLiteral("gearshape"), 0xE8B8},                                // settings
      {QStringLiteral("gearshape.fill"), 0xE8B8},                           // settings
      {QStringLiteral("globe"), 0xE894},                                    // language
      {QStringLiteral("hand.raised.fill"), 0xE925},                         // pan_tool
      {QStringLiteral("info.circle"), 0xE88F},                              // info_outline
      {QStringLiteral("info.circle.fill"), 0xE88E},                         // info
      {QStringLiteral("keyboard"), 0xE312},                                 // keyboard
      {QStringLiteral("keyboard.chevron.compact.down"), 0xE31A},            // keyboard_hide
      {QStringLiteral("keyboard.fill"), 0xE312},                            // keyboard
      {QStringLiteral("lightbulb.fill"), 0xE0F0},                           // lightbulb
      {QStringLiteral("lock.fill"), 0xE897},                                // lock
      {QStringLiteral("lock.open.fill"), 0xE898},                           // lock_open
      {QStringLiteral("lock.shield"), 0xE32A},                              // security
      {QStringLiteral("message"), 0xE0CB},                                  // chat_bubble_outline
      {QStringLiteral("message.fill"), 0xE0CA},                             // chat_bubble
      {QStringLiteral("mic"), 0xE02A},                                      // mic_none
      {QStringLiteral("mic.fill"), 0xE029},                                 // mic
      {QStringLiteral("mic.slash.fill"), 0xE02B},                           // mic_off
      {QStringLiteral("note.text"), 0xF1FC},                                // sticky_note_2
      {QStringLiteral("number"), 0xE9EF},                                   // tag
      {QStringLiteral("pencil.line"), 0xE3C9},                              // edit
      {QStringLiteral("person.circle.fill"), 0xE853},                       // account_circle
      {QStringLiteral("person.crop.circle"), 0xE853},                       // account_circle
      {QStringLiteral("person.text.rectangle"), 0xEA67},                    // badge
      {QStringLiteral("person.text.rectangle.fill"), 0xEA67},               // badge
      {QStringLiteral("plus.circle.fill"), 0xE147},                         // add_circle
      {QStringLiteral("power"), 0xE8AC},                                    // power_settings_new
      {QStringLiteral("questionmark.circle.fill"), 0xE887},                 // help
      {QStringLiteral("quote.opening"), 0xE244},                            // format_quote
      {QStringLiteral("record.circle"), 0xE837},                            // radio_button_checked
      {QStringLiteral("rectangle.dashed.and.paperclip"), 0xF056},           // screenshot
      {QStringLiteral("rectangle.dashed.badge.record"), 0xEC08},            // screenshot_monitor
      {QStringLiteral("rectangle.portrait.and.arrow.right"), 0xE9BA},       // logout
      {QStringLiteral("slider.horizontal.3"), 0xE429},                      // tune
      {QStringLiteral("sparkles"), 0xE65F},                                 // auto_awesome
      {QStringLiteral("speaker.slash.fill"), 0xE04F},                       // volume_off
      {QStringLiteral("speaker.wave.2"), 0xE050},                           // volume_up
      {QStringLiteral("square.grid.2x2"), 0xE9B0},                          // grid_view
      {QStringLiteral("square.grid.2x2.fill"), 0xE9B0},                     // grid_view
      {QStringLiteral("stop.circle"), 0xEF71},                              // stop_circle
      {QStringLiteral("stop.fill"), 0xE047},                                // stop
      {QStringLiteral("sun.min.fill"), 0xE430},                             // wb_sunny
      {QStringLiteral("text.alignleft"), 0xE236},                           // format_align_left
      {QStringLiteral("text.book.closed"), 0xE865},                         // book
      {QStringLiteral("text.book.closed.fill"), 0xE865},                    // book
      {QStringLiteral("text.bubble.fill"), 0xE0B7},                         // chat
      {QStringLiteral("text.cursor"), 0xE262},                              // text_fields
      {QStringLiteral("togglepower"), 0xE9F6},                              // toggle_on
      {QStringLiteral("trash"), 0xE872},                                    // delete
      {QStringLiteral("tuningfork"), 0xE405},                               // music_note
      {QStringLiteral("wand.and.stars"), 0xE663},                           // auto_fix_high
      {QStringLiteral("water.waves"), 0xE176},                              // waves
      {QStringLiteral("waveform"), 0xE1B8},                                 // graphic_eq
      {QStringLiteral("wifi.exclamationmark"), 0xE648},                     // wifi_off
      {QStringLiteral("xmark"), 0xE5CD},                                    // close
  };
  // The reference stays valid after the return because the hash is static and lives until the
  // program exits.
  return symbols;
}

// Reading with value and a default leaves the table untouched on a miss, which the const reference
// requires too. "xmark" gives 0xE5CD, while "Xmark" gives 0 because the comparison is
// case-sensitive.
char32_t Symbols::codepoint(const QString& name) { return table().value(name, 0); }

// For "mic.fill" the lookup gives 0xE029 and the result is a string of that one character. A miss
// is not an error for the caller: it gets an empty string, so a text item simply shows nothing and
// the log tells which name to add to the table.
QString Symbols::glyph(const QString& name) {
  const char32_t point = codepoint(name);
  if (point == 0) {
    // Kept across calls so that a view asking for the same unknown name again and again logs it
    // once instead of flooding the output. The set gains one entry for each distinct unknown name
    // and is not emptied while the program runs.
    static QSet<QString> warned;
    // An empty name also yields an empty glyph but stays silent, so a view can leave its symbol
    // unset without a warning.
    if (!name.isEmpty() && !warned.contains(name)) {
      warned.insert(name);
      qWarning() << "Symbols: no glyph for" << name;
    }
    return {};
  }
  // The length of 1 is required: point is a single variable and not a zero-terminated array, so
  // without it the conversion would read on past it. The codepoints in the table all fit in 16
  // bits, so the resulting string has one QChar.
  return QString::fromUcs4(&point, 1);
}

// Builds a new list on each call, with each name once. The order is that of the hash, which is
// unspecified and can differ between runs, so a caller that needs a stable order has to sort.
QList<QString> Symbols::names() { return table().keys(); }

}  // namespace murmurine::ui
