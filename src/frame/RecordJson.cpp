/*
 * Turns the save's records into JSON objects and back. One macro line per record lists its fields,
 * and from that list come both to_json and from_json, so writing and reading cannot drift apart. A
 * field that is added to a struct but not listed here is silently left out of the save.
 */
#include "frame/RecordJson.h"

#include <boost/preprocessor/seq/for_each.hpp>
#include <boost/preprocessor/stringize.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>

#include "frame/ValueJson.h"

namespace {

void WriteField(Json::object_t& object, const char* name, const auto& field) {
    object.emplace(name, ToJson(field));
}

// A null is how other writers put a number that is not finite.
void ReadField(const Json::object_t& object, const char* name, auto& field) {
    // A missing key leaves the field as it was, so a save without isLoginRewardDue, read into a
    // new PlayerData, keeps false. Keys that match no field are ignored.
    const auto found = object.find(name);
    if (found != object.end() && !found->second.is_null()) ReadJson(found->second, field);
}

}  // namespace

// For WriteField and Gold this becomes WriteField(object, "Gold", record.Gold); so the function
// around it must have locals with exactly the names object and record.
#define APPLY_TO_FIELD(unused, Apply, Field) Apply(object, BOOST_PP_STRINGIZE(Field), record.Field);
#define FOR_EACH_FIELD(Apply, ...) \
    BOOST_PP_SEQ_FOR_EACH(APPLY_TO_FIELD, Apply, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__))

// When reading, get_ref throws if the value is not an object, before any field of the record has
// changed.
#define DEFINE_RECORD_JSON(Record, ...)                             \
    void to_json(Json& json, const Record& record) {                \
        Json::object_t object;                                      \
        FOR_EACH_FIELD(WriteField, __VA_ARGS__)                     \
        json = std::move(object);                                   \
    }                                                               \
    void from_json(const Json& json, Record& record) {              \
        const auto& object = json.get_ref<const Json::object_t&>(); \
        FOR_EACH_FIELD(ReadField, __VA_ARGS__)                      \
    }

// The names double as keys in the save: after a rename, the value stored under the old name is no
// longer found.
DEFINE_RECORD_JSON(PlayerData, VipLv, CurrentVipExp, TutorialProgress, RebirthTimeLeft, RebirthTimeDt, Gold,
                   Cash, isBossFail, CurrentStage, HighestStage, Rebirth, MercenaryPoint, ArtifactPoint,
                   EquipPoint, SkillPoint, PetPoint, RunePoint, TotalUsedSkillPoint, BossTicket,
                   Idle2hourTicket, Idle12HourTicket, RefreshTicket, TotalHighestStage, TotalGetCoin,
                   TotalGetMercenaryPoint, TotalGetPetPoint, TotalGetArtifactPoint, TotalTapCount,
                   TotalLoginDays, LastLoginDt, EventLoginCount, isLoginRewardDue)
DEFINE_RECORD_JSON(TimeChestBoxData, LeftTime, FinishTime)
DEFINE_RECORD_JSON(HeroStatusData, Lv, MyPet, MyWeapon, MyWeaponListIndex, MyHelmet, MyHelmetListIndex,
                   MyGloves, MyGloveListIndex, MyArmor, MyArmorListIndex, MyRune, MyruneListIndex,
                   TouchDamage, DpsDamage, CriPer, CriDamage, TouchGetCoin, CurrentExp, NeedExp, GetCoin)
DEFINE_RECORD_JSON(SkillData, Skillname, idNum, SkillLv, skillType, isActive)
DEFINE_RECORD_JSON(BuffCardData, BuffCardNum, BuffCardName, Lv, isBuy, isEquip)

namespace Quorvel::qox {

// The JSON library finds these functions through the namespace of the record type, so the records
// of this namespace need theirs defined inside it.
DEFINE_RECORD_JSON(MercenaryData, MercenaryNum, Lv, Piece, isBuy, isEquip, ArmorKey, HelmetKey, GloveKey,
                   WeaponKey, RuneKey)
DEFINE_RECORD_JSON(SiegeWeaponData, Lv, TotalLoadMercenaryCount)
DEFINE_RECORD_JSON(EquipData, Num, WeaponName, Lv, itemType, grade, isBuy, isEquip)
DEFINE_RECORD_JSON(RuneData, idNum, Lv, classType, isBuy, isEquip)
DEFINE_RECORD_JSON(PetData, PetLv, PetName, Piece, isBuy, isEquip)
DEFINE_RECORD_JSON(ArtifactData, idNum, Lv, keyName, Piece, isGet)
DEFINE_RECORD_JSON(QuestData, ProgressValue, isFinish)
DEFINE_RECORD_JSON(AchivementData, AchivementNum, AchivementName, CurrentSuccessValue, CurrentAchiveProgress)

}  // namespace Quorvel::qox
