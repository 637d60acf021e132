#pragma once

#include "engine/Geometry.h"

// The colours, text sizes and regions that all screens share. Lengths are canvas units.
namespace theme {

using engine::Color;

inline constexpr Color kText = Color::Hex(0xfff3d6);
inline constexpr Color kMuted = Color::Hex(0xc3b6e0);
inline constexpr Color kGold = Color::Hex(0xffd65c);
inline constexpr Color kGood = Color::Hex(0x9cf08a);
inline constexpr Color kBad = Color::Hex(0xff8a8a);
inline constexpr Color kInk = Color::Hex(0x3a2a2e);  // on parchment
inline constexpr Color kScrim = Color::Hex(0x120c1e, 0.72f);

// The window is 540 pixels wide, where anything below kSmall can no longer be read.
inline constexpr float kSmall = 34;
inline constexpr float kBody = 42;
inline constexpr float kLarge = 52;
inline constexpr float kTitle = 66;

// No button is smaller than a fingertip.
inline constexpr float kFingertip = 104;
inline constexpr float kGap = 16;

// The play screen from top to bottom, as what each region leaves free of the canvas. The chest panel and
// one main panel fit above each other, between the currencies and the menu.
inline constexpr engine::Insets kCurrencyRegion{0, 0, 0, 2330};
inline constexpr engine::Insets kChestRegion{12, 236, 12, 1690};
inline constexpr engine::Insets kPanelRegion{12, 950, 12, 224};
inline constexpr engine::Insets kMenuRegion{0, 2340, 0, 0};

// Sorting orders. The field lies below 0.
inline constexpr int kCanvasOrder = 100;
inline constexpr int kOverCanvasOrder = 200;

}  // namespace theme
