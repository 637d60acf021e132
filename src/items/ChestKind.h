#pragma once

#include "data/Boxes.h"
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
        return data::ChestKey(keyWord, payment, repeats);
    }
};

inline constexpr std::array<ChestKindInfo, 5> kChestKinds{{
    {data::kChestWords[0].keyWord.data(), "장비 뽑기", "EquipmentRulletB", PlayUiManager::equip,
     &PlayerData::EquipPoint},
    {data::kChestWords[1].keyWord.data(), "룬 뽑기", "RuneRulletB", PlayUiManager::rune,
     &PlayerData::RunePoint},
    {data::kChestWords[2].keyWord.data(), "용병조각 뽑기", "MercenaryRulletB", PlayUiManager::mercenary,
     &PlayerData::MercenaryPoint},
    {data::kChestWords[3].keyWord.data(), "펫조각 뽑기", "PetRulletB", PlayUiManager::pet,
     &PlayerData::PetPoint},
    {data::kChestWords[4].keyWord.data(), "유물조각 뽑기", "ArtifactRulletB", PlayUiManager::artifact,
     &PlayerData::ArtifactPoint},
}};
static_assert(kChestKinds.size() == std::size(data::kChestWords));

constexpr const ChestKindInfo& InfoOf(ChestKind kind) {
    return kChestKinds.at(static_cast<std::size_t>(kind));
}

}  // namespace Quorvel::qox
