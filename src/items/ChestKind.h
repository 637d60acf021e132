#pragma once

#include "frame/Game.h"

namespace Quorvel::qox {

enum class ChestKind { Equip, Rune, Mercenary, Pet, Artifact };

// All that tells one kind of chest from another.
struct ChestKindInfo {
    const char* keyWord;  // the first word of its chest keys
    const char* subtitle;
    const char* drawName;  // as ItemSystem::GiveItemRepeat takes it
    PlayUiManager::GoodsKind pointPicture;
    double PlayerData::*points;

    // `payment` is "Time", "Point" or "Cash".
    std::string ChestKey(std::string_view payment, bool repeats) const {
        return fmt::format("{}_{}_Gacha{}", keyWord, payment, repeats ? "_Repeat" : "");
    }
};

inline constexpr std::array<ChestKindInfo, 5> kChestKinds{{
    {"Equip", "장비 뽑기", "EquipmentRulletB", PlayUiManager::equip, &PlayerData::EquipPoint},
    {"Rune", "룬 뽑기", "RuneRulletB", PlayUiManager::rune, &PlayerData::RunePoint},
    {"MercenaryPiece", "용병조각 뽑기", "MercenaryRulletB", PlayUiManager::mercenary,
     &PlayerData::MercenaryPoint},
    {"PetPiece", "펫조각 뽑기", "PetRulletB", PlayUiManager::pet, &PlayerData::PetPoint},
    {"ArtifactPiece", "유물조각 뽑기", "ArtifactRulletB", PlayUiManager::artifact,
     &PlayerData::ArtifactPoint},
}};

constexpr const ChestKindInfo& InfoOf(ChestKind kind) {
    return kChestKinds.at(static_cast<std::size_t>(kind));
}

}  // namespace Quorvel::qox
