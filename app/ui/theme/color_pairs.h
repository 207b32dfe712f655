#pragma once

#include <QStringView>

namespace murmurine::ui {

// A themed colour: the hexadecimal text used in the light scheme and the one
// used in the dark scheme.
struct ColorPair {
  QStringView light;
  QStringView dark;
};

// The light/dark pairs of the application's look, named by role. Views reach
// them through the Theme singleton; C++ through themedColor().
namespace pairs {
// Named palette colours.
inline constexpr ColorPair accent{u"0088FF", u"0091FF"};
inline constexpr ColorPair magenta{u"CB30E0", u"DB34F2"};
inline constexpr ColorPair teal{u"00C3D0", u"00D2E0"};
inline constexpr ColorPair yellow{u"FFCC00", u"FFD600"};
// The neutral scheme every page repeats.
inline constexpr ColorPair primaryText{u"000000", u"F3F3F5"};
inline constexpr ColorPair secondaryText{u"6E6E73", u"9B9BA1"};
inline constexpr ColorPair tertiaryText{u"8E8E93", u"8E8E93"};
inline constexpr ColorPair outline{u"E5E5E7", u"5A5A60"};
inline constexpr ColorPair cardBackground{u"F7F7F7", u"282725"};
inline constexpr ColorPair windowBackground{u"FFFFFF", u"21201E"};
inline constexpr ColorPair subtleFill{u"F5F5F7", u"3B3B41"};
inline constexpr ColorPair faintFill{u"C6C6C8", u"38383A"};
inline constexpr ColorPair inputBackground{u"FFFFFF", u"2C2C2E"};
inline constexpr ColorPair fieldBorder{u"C6C6C8", u"5A5A60"};
inline constexpr ColorPair fieldBorderDisabled{u"E5E5EA", u"3A3A3C"};
inline constexpr ColorPair defaultButtonBackground{u"ECECEC", u"31302F"};
inline constexpr ColorPair defaultButtonLabel{u"242424", u"DFDFDF"};
inline constexpr ColorPair secondaryButtonBackground{u"E6E6E6", u"141414"};
inline constexpr ColorPair secondaryButtonLabel{u"1A1A1A", u"F5F5F5"};
inline constexpr ColorPair destructiveRed{u"FF383C", u"FF4245"};
inline constexpr ColorPair onboardingControl{u"E5E5E7", u"4A4A4F"};
inline constexpr ColorPair sidebarBackground{u"F5F5F7", u"1E1E22"};
inline constexpr ColorPair sidebarText{u"000000", u"F4F4F4"};
}  // namespace pairs

}  // namespace murmurine::ui
