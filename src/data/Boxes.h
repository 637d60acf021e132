#pragma once

#include <array>
#include <string>
#include <string_view>

// How the game finds its chests and item boxes, and what it makes of their rows. The tables' rules read the
// same facts, so a box that the game looks for is a box that the tables must have.
namespace data {

// A kind of chest: the first word of its chest keys, and the boxes (positions of Dravik_ChestBox, and of
// Dravik_ItemBox for their prices) that its roulette draws from: free, A and S.
struct ChestWords {
    std::string_view keyWord;
    std::array<int, 3> rouletteBoxes;
};

// In the order of the game's ChestKind.
inline constexpr ChestWords kChestWords[] = {
    {"Equip", {33, 56, 57}},    {"Rune", {9, 58, 59}},          {"MercenaryPiece", {60, 60, 61}},
    {"PetPiece", {60, 62, 63}}, {"ArtifactPiece", {0, 54, 55}},
};
// What a chest of each kind is paid with.
inline constexpr std::string_view kChestPayments[] = {"Time", "Point", "Cash"};

// `payment` is one of kChestPayments.
inline std::string ChestKey(std::string_view keyWord, std::string_view payment, bool repeats) {
    return std::string(keyWord) + "_" + std::string(payment) + "_Gacha" + (repeats ? "_Repeat" : "");
}

// The roulettes name boxes by position, up to 63.
inline constexpr int kFixedBoxes = 64;

// An item box's BoxKind, in the order of the shop's kinds, with this after it for a draw of ten.
inline constexpr std::string_view kBoxKinds[] = {"Artifact", "Mercenary", "Equip", "Rune", "BuffCard", "Pet"};
inline constexpr std::string_view kTenDrawSuffix = "10";

// The one shot that the field keeps ready for mercenaries, under Prefabs/01.Effect; a mercenary's EffectName
// that it lacks would shoot nothing.
inline constexpr std::string_view kMercenaryShot = "MercenaryBullet";

}  // namespace data
