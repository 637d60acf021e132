#pragma once

#include "base/Json.h"
#include "battle/BattleRecords.h"
#include "frame/PlayerData.h"
#include "items/ItemRecords.h"

// The stored form of the records: objects with the fields' own names, and enumerations as numbers. Reading
// leaves a field alone that the object lacks, and throws a Json::exception for a value of the wrong shape.
#define DECLARE_RECORD_JSON(Record)                 \
    void to_json(Json& json, const Record& record); \
    void from_json(const Json& json, Record& record)

DECLARE_RECORD_JSON(PlayerData);
DECLARE_RECORD_JSON(TimeChestBoxData);
DECLARE_RECORD_JSON(HeroStatusData);
DECLARE_RECORD_JSON(SkillData);
DECLARE_RECORD_JSON(BuffCardData);

namespace Quorvel::qox {
DECLARE_RECORD_JSON(MercenaryData);
DECLARE_RECORD_JSON(SiegeWeaponData);
DECLARE_RECORD_JSON(EquipData);
DECLARE_RECORD_JSON(RuneData);
DECLARE_RECORD_JSON(PetData);
DECLARE_RECORD_JSON(ArtifactData);
DECLARE_RECORD_JSON(QuestData);
DECLARE_RECORD_JSON(AchivementData);
}  // namespace Quorvel::qox

#undef DECLARE_RECORD_JSON
