#pragma once

#include "frame/Fwd.h"
#include "ui/Kit.h"

// The pieces that the cards of mercenaries, pets and artifacts are made of.
namespace scenes::cards {

inline constexpr float kHeight = 220;
inline constexpr float kPictureSide = 176;
inline constexpr Vec2 kButtonSize{310, 156};

// A card's first line: its name, and its level at the right.
kit::Element Headline(std::string_view nameName, Text*& name, std::string_view lvName, Text*& lv);
// A bar of collected pieces with their count on it.
kit::Element PieceBar(std::string_view barName, Slider*& bar, std::string_view countName, Text*& count);
// A price on a button's face.
kit::Element Price(std::string_view name, std::string_view sprite, Text*& amount);
// Buttons for a card's right end. The one that buys a level repeats while it is held.
kit::Element ActionButton(std::string_view name, kit::Hue hue);
kit::Element LevelUpButton(std::string_view name);
kit::Element ButtonLabel(std::string_view name, std::string_view text = {});
// A list of cards under a title, which shows only while there are cards in it.
kit::Element Section(std::string_view title, std::string_view listName, Node*& list);

}  // namespace scenes::cards
