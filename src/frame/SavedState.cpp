/*
 * Moves values between the save file's keys and the live objects behind them. WithState is the one
 * place that pairs a key with its object; Capture, Fits and Restore each hand it a visitor that
 * writes, tries or reads Json. The objects are looked up anew at each call, so the play scene and
 * the sound manager must exist by then.
 */
#include "frame/SavedState.h"

#include "frame/Game.h"
#include "frame/PatchChecker.h"
#include "frame/SoundManager.h"
#include "frame/ValueJson.h"

namespace saved {
namespace {

// Calls `visit` with the live state behind the key.
template <class Visit>
auto WithState(SaveKey key, Visit visit) {
    // Every case must return the same type from visit, since the return type is deduced.
    switch (key) {
        case SaveKey::EquipDic:
            return visit(Play().EquipDic);
        case SaveKey::RuneDic:
            return visit(Play().RuneDic);
        case SaveKey::NextVersion:
            return visit(Play().patchChecker->NextVersion);
        case SaveKey::BgSoundVolume:
            return visit(SoundManager::instance->BgVolume);
        case SaveKey::EfxSoundVolume:
            return visit(SoundManager::instance->EfxVolume);
        case SaveKey::MercenaryDataList:
            return visit(Play().MercenaryDataList);
        case SaveKey::ArtifactDataList:
            return visit(Play().MyArtifactDataList);
        case SaveKey::PetDataList:
            return visit(Play().petDataList);
        case SaveKey::RuneDataList:
            return visit(Play().MyRuneList);
        case SaveKey::EquipDataList:
            return visit(Play().EquipList);
        case SaveKey::BuffCardDataList:
            return visit(Play().BuffCardDataList);
        case SaveKey::SiegeWeaponData:
            return visit(SiegeRecord());
        case SaveKey::HeroData:
            return visit(HeroRecord());
        case SaveKey::PlayerData:
            return visit(Player());
        case SaveKey::SkillList:
            return visit(Play().HeroSkillList);
        case SaveKey::QuestDataList:
            return visit(Play().QuestDataList);
        case SaveKey::AchiveDataList:
            return visit(Play().AchivementDataList);
        case SaveKey::TimeChestBoxDataDic:
            return visit(Play().TimeChestBoxDataDic);
    }
    // Reached only by a number that is no member of SaveKey.
    throw std::invalid_argument("no such save key");
}

}  // namespace

std::string_view NameOf(SaveKey key) {
    // Indexed by the key's number, so the order must match SaveKey. The assertion below catches a
    // wrong count but not two names swapped.
    static constexpr std::string_view kNames[] = {
        "EquipDic",          "RuneDic",          "NextVersion",        "BgSoundVolume", "EfxSoundVolume",
        "MercenaryDataList", "ArtifactDataList", "PetDataList",        "RuneDataList",  "EquipDataList",
        "BuffCardDataList",  "SiegeWeaponData",  "HeroData",           "PlayerData",    "SkillList",
        "QuestDataList",     "AchiveDataList",   "TimeChestBoxDataDic"};
    static_assert(std::size(kNames) == kKeyCount);
    return kNames[static_cast<int>(key)];
}

Json Capture(SaveKey key) {
    return WithState(key, [](const auto& state) { return ToJson(state); });
}

bool Fits(SaveKey key, const Json& value) {
    try {
        // The visitor takes its argument by value, so the trial read fills a copy and the live
        // state stays untouched.
        WithState(key, [&](auto copy) { ReadJson(value, copy); });
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

void Restore(SaveKey key, const Json& value) {
    // Taken by reference, so this writes to the live object. A Json::exception passes on to the
    // caller, who can ask Fits beforehand.
    WithState(key, [&](auto& state) { ReadJson(value, state); });
}

}  // namespace saved
