#include "data/Rules.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "base/DateTime.h"
#include "data/Money.h"
#include "data/Table.h"

namespace data {
namespace {

constexpr std::string_view kTextKeys[] = {"DataTable_Version",
                                          "Msg_MaxLimit",
                                          "Msg_NotEnough_Coin",
                                          "Msg_NotEnough_Point",
                                          "Msg_NotEnough_Cash",
                                          "Msg_LevelLimit",
                                          "Msg_NotYet_Open",
                                          "Msg_NotCondition_Rebirth",
                                          "Msg_Over_Pieces",
                                          "Msg_Restore_Equip_Point",
                                          "Msg_Restore_Rune_Point",
                                          "Msg_TimeChest_AdNotice",
                                          "Msg_TimeChest_Watch",
                                          "Msg_TimeChest_NoAd",
                                          "Msg_TimeChest_Complete",
                                          "Msg_DoNotSize_NickName",
                                          "Msg_NickName_Save",
                                          "Msg_Chat_Max_Connect",
                                          "RebirthTip_Normal",
                                          "RebirthTip_Sepcial",
                                          "Text_Rebirth_Notice_Title",
                                          "Text_Rebirth_Notice_SubTitle",
                                          "Text_Rebirth_Notice_Content",
                                          "Text_Rebirth_Notice_Warning",
                                          "Text_MaxLevel"};

constexpr std::string_view kNumberKeys[] = {"Rebirth_Possible_Stage",
                                            "ContentsMax_RebirthCount",
                                            "Rebirth_Waiting_Timer",
                                            "Rebirth_StartStage_Coeff",
                                            "Rebirth_Special_StartStage_Coeff",
                                            "Rebirth_Special_Coeff",
                                            "Rebirth_Special_Cash",
                                            "Rebirth_Reward_Coin_Coeff",
                                            "Rebirth_Reward_Point_Stage_Coeff",
                                            "Rebirth_Reward_Point_Coeff",
                                            "Rebirth_Reward_EquipPoint_Coeff",
                                            "Rebirth_Reward_RunePoint_Coeff",
                                            "Rebirth_Reward_MercenaryPoint_Coeff",
                                            "Rebirth_Reward_PetPoint_Coeff",
                                            "Mercenary_Upgrade_Need_Coin_Coeff",
                                            "Mercenary_Upgrade_Need_Point",
                                            "MercenarySlot_Upgrade_Need_Coin_Coeff",
                                            "Artifact_Upgrade_Need_Point",
                                            "Pet_Upgrade_Need_Point",
                                            "Equip_Upgrade_Need_Point",
                                            "Rune_Upgrade_Need_Point",
                                            "Mercenary_DPS_Upgrade_Coeff",
                                            "Mercenary_Slot_AllDPS_Coeff",
                                            "Monster_Touch_Reward_Coin_Coeff"};

constexpr std::string_view kKillRewards[] = {"Stage_BaseReward", "Monster_Clear_Reward",
                                             "BossMonster_Clear_Reward"};
constexpr std::string_view kPointKinds[] = {"Mercenary", "Equip", "Rune", "Pet", "Artifact"};

constexpr std::string_view kSoundKeys[] = {"main_loading_bgm",
                                           "battle_normal_bgm",
                                           "battle_boss_bgm",
                                           "button_default_beep",
                                           "tap_beep_1",
                                           "tap_beep_2",
                                           "tap_beep_3",
                                           "coin_get_beep",
                                           "mercenary_attack_archer_1",
                                           "mercenary_attack_wizard_1",
                                           "mercenary_attack_ranger_1",
                                           "mercenary_attack_paladin_1",
                                           "mercenary_attack_alchemist_1",
                                           "mercenary_attack_sorcerer_1",
                                           "mercenary_attack_barbarian_1"};

constexpr std::string_view kPostCodes[] = {"Coin",     "CashFree",      "EquipPoint", "MercenaryPoint",
                                           "PetPoint", "ArtifactPoint", "SkillPoint", "RefreshCard"};

constexpr std::string_view kGradeNames[kGradeCount] = {"N", "R", "SR", "SSR", "UR", "LR"};

constexpr int kStageKeys = 100;
constexpr int kAnyBoss = 3;  // the MonsterKind that draws from all bosses
constexpr int kCountedQuests = 29;
constexpr int kCountedAchievements = 15;
constexpr int kFixedBoxes = 64;  // the roulettes name boxes by position, up to 63
constexpr float kDayMilliseconds = 24 * 60 * 60 * 1000;

template <class R>
bool Readable() {
    return Table<R>::source.isReadable;
}

// The rules, table by table. None speaks of a table that could not be read.
class Checker final {
public:
    Checker(const ResourceProbe& resources, Faults& faults) : resources_(resources), faults_(faults) {}

    void Run() {
        CheckPublicData();
        CheckSuffixes();
        RequireRows<Dravik_Weapon>(1);
        RequireRows<Dravik_Mercenary>(1);
        RequireRows<Dravik_StageCatle>(kStageKeys);
        RequireRows<Dravik_ItemBox>(kFixedBoxes);
        RequireRows<Dravik_Achivement>(kCountedAchievements);
        RequireDistinct(&Dravik_Monster::Name_Kor, "Name_Kor");
        RequireDistinct(&Dravik_ChargeShop::GoogleCode, "GoogleCode");
        RequireDistinct(&Dravik_Sound::keyName, "keyName");
        for (const auto key : kSoundKeys) RequireKey<Dravik_Sound>(key);
        for (const auto key : kPostCodes) RequireKey<Dravik_PostItemCode>(key);
        CheckStages();
        CheckChests();
        CheckVip();
        CheckQuests();
        CheckLoginRewards();
        CheckSkills();
        CheckMercenaryModels();
    }

private:
    template <class R>
    void Refuse(const R& row, std::string_view column, std::string reason) {
        const Source& source = Table<R>::source;
        if (source.isReadable) faults_.Add(source.file, source.lines[row.Index], column, std::move(reason));
    }

    template <class R>
    void RefuseTable(std::string_view column, std::string reason) {
        const Source& source = Table<R>::source;
        if (source.isReadable) faults_.Add(source.file, 0, column, std::move(reason));
    }

    template <class R>
    void RequireRows(int count) {
        if (R::CountEntities() >= count) return;
        RefuseTable<R>({}, fmt::format("{} rows, but the game needs at least {}", R::CountEntities(), count));
    }

    template <class R>
    const R* RequireKey(std::string_view key) {
        const R* row = R::FindKey(key);
        if (!row) RefuseTable<R>("keyName", fmt::format("no row has the key \"{}\"", key));
        return row;
    }

    template <class R, class Value>
    void RequireDistinct(Value R::*field, std::string_view column) {
        std::map<Value, int> firstRows;
        for (const R& row : R::All()) {
            const auto [first, isNew] = firstRows.try_emplace(row.*field, row.Index);
            if (isNew) continue;
            Refuse(row, column,
                   fmt::format("\"{}\" is already used in line {}", row.*field,
                               Table<R>::source.lines[first->second]));
        }
    }

    void CheckPublicData() {
        for (const auto key : kTextKeys) {
            const auto* row = RequireKey<Dravik_PublicData>(key);
            if (row && row->StringValue.empty()) Refuse(*row, "StringValue", "a text key needs a text");
        }
        for (const auto key : kNumberKeys) CheckNumberKey(key);
        for (const auto reward : kKillRewards) {
            for (const auto kind : kPointKinds) CheckNumberKey(fmt::format("{}_{}_Point", reward, kind));
        }
        const auto* step = Dravik_PublicData::FindKey("Rebirth_Reward_Point_Stage_Coeff");
        if (step && step->FloatValue == 0)
            Refuse(*step, "FloatValue", "the stage step is a divisor and cannot be 0");
    }

    void CheckNumberKey(std::string_view key) {
        const auto* row = RequireKey<Dravik_PublicData>(key);
        if (!row) return;
        if (row->FloatValue < 0) Refuse(*row, "FloatValue", "must not be negative");
        if (row->FloatValue == 0 && (row->IntValue != 0 || !row->StringValue.empty())) {
            Refuse(*row, "FloatValue", "a number key keeps its value in this column");
        }
    }

    void CheckSuffixes() {
        if (Dravik_NumString::CountEntities() >= kUnitsReached) return;
        RefuseTable<Dravik_NumString>(
            "NumString",
            fmt::format("{} rows, but amounts reach 1000 to the power {} and need a row for each power",
                        Dravik_NumString::CountEntities(), kUnitsReached));
    }

    void CheckStages() {
        RequireDistinct(&Dravik_Stage::CurrentStageStr, "CurrentStageStr");
        for (int key = 0; key < kStageKeys; ++key) {
            if (Table<Dravik_Stage>::byStageKey.contains(key)) continue;
            RefuseTable<Dravik_Stage>("CurrentStageStr", fmt::format("no row has the stage key {}", key));
        }
        for (const Dravik_Stage& stage : Dravik_Stage::All()) {
            const bool isBoss = stage.CurrentStageStr % 10 == 0;
            if (stage.isBoss != isBoss) {
                Refuse(stage, "isBoss", "must be 1 for the stage keys that end in 0, and 0 for all others");
            } else if (!isBoss && stage.Random > 1) {
                Refuse(stage, "Random", "must be 0 or 1 on a normal stage");
            } else if (isBoss && stage.Random > 0 && stage.MonsterKind > kAnyBoss) {
                Refuse(stage, "MonsterKind", "must be 3 or less for a boss that is drawn from a list");
            } else if (Readable<Dravik_Monster>()) {
                CheckModels(stage);
            }
        }
    }

    void CheckModels(const Dravik_Stage& stage) {
        if (stage.Random == 0) {
            if (Table<Dravik_Monster>::byStageKey.contains(stage.CurrentStageStr)) return;
            return Refuse(stage, "Random",
                          fmt::format("no monster has the SetedMonster {}", stage.CurrentStageStr));
        }
        const bool anyBoss = stage.isBoss == 1 && stage.MonsterKind == kAnyBoss;
        const auto models = std::ranges::count_if(Dravik_Monster::All(), [&](const Dravik_Monster& monster) {
            return anyBoss ? monster.isBoss == "Y" : monster.RaceType == stage.MonsterKind;
        });
        if (models < 2)
            Refuse(stage, "MonsterKind", fmt::format("a draw needs two monsters, but has {}", models));
    }

    void CheckChests() {
        RequireRows<Dravik_ChestBox>(kFixedBoxes);
        RequireDistinct(&Dravik_ChestBox::keyName, "keyName");
        for (const Dravik_ChestBox& chest : Dravik_ChestBox::All()) {
            if (chest.GradeWeights() == std::array<int, kGradeCount>{})
                Refuse(chest, "N", "all six weights are 0");
            if (chest.ItemLvMax < chest.ItemLvMin) Refuse(chest, "ItemLvMax", "is below ItemLvMin");
        }
        CheckChestsOf<Dravik_Weapon>("Equip", {33, 56, 57});
        CheckChestsOf<Dravik_Rune>("Rune", {9, 58, 59});
        CheckChestsOf<Dravik_Mercenary>("MercenaryPiece", {60, 61});
        CheckChestsOf<Dravik_Pet>("PetPiece", {60, 62, 63});
        CheckChestsOf<Dravik_Artifact>("ArtifactPiece", {0, 54, 55});
    }

    template <class Item>
    void CheckChestsOf(std::string_view kind, std::initializer_list<int> rouletteBoxes) {
        for (const std::string_view payment : {"Cash", "Point", "Time"}) {
            for (const std::string_view repeat : {"", "_Repeat"}) {
                const auto* chest =
                    RequireKey<Dravik_ChestBox>(fmt::format("{}_{}_Gacha{}", kind, payment, repeat));
                if (!chest) continue;
                CheckGrades<Item>(*chest);
                if (payment == "Time") CheckWait(*chest);
            }
        }
        for (const int box : rouletteBoxes) {
            if (const auto* chest = Dravik_ChestBox::Find(box)) CheckGrades<Item>(*chest);
        }
    }

    // The countdown shows hours, minutes and seconds, but no days.
    void CheckWait(const Dravik_ChestBox& chest) {
        if (chest.StartTimeLeft > 0 && chest.StartTimeLeft < kDayMilliseconds) return;
        Refuse(chest, "StartTimeLeft", "a free chest needs a wait above 0 and below 24 hours");
    }

    template <class Item>
    void CheckGrades(const Dravik_ChestBox& chest) {
        if (!Readable<Item>()) return;
        for (int grade = 0; grade < kGradeCount; ++grade) {
            const auto canBeDrawn = [&](const Item& item) { return item.Grade == grade && item.Weight > 0; };
            if (chest.GradeWeights()[grade] <= 0 || Item::FindEntity(canBeDrawn)) continue;
            Refuse(chest, kGradeNames[grade],
                   fmt::format("{} has no row of this grade with a weight", Table<Item>::source.file));
        }
    }

    void CheckVip() {
        RequireRows<Dravik_Vip>(1);
        for (const Dravik_Vip& level : Dravik_Vip::All()) {
            if (level.MaxExp <= level.StartExp) Refuse(level, "MaxExp", "must lie above StartExp");
        }
    }

    void CheckQuests() {
        RequireRows<Dravik_Quest>(kCountedQuests);
        for (const Dravik_Quest& quest : Dravik_Quest::All()) {
            const std::string& key = quest.keyName;
            if (key.find("Daily") != key.npos || key.find("Main") != key.npos) continue;
            Refuse(quest, "keyName", "must contain \"Daily\" or \"Main\"");
        }
    }

    void CheckLoginRewards() {
        if (Dravik_LoginEvent::FindEntity([](const auto& day) { return day.RewardCode == "Equip"; })) {
            RequireKey<Dravik_Weapon>("Equip");
        }
        const Dravik_LoginEvent* checked = nullptr;
        for (const Dravik_LoginEvent& day : Dravik_LoginEvent::All()) {
            // The days of one calendar share their dates.
            if (checked && checked->StartDate == day.StartDate && checked->LastDate == day.LastDate) continue;
            CheckDates(day);
            checked = &day;
        }
    }

    void CheckDates(const Dravik_LoginEvent& day) {
        const auto start = base::DateTime::Parse(day.StartDate);
        const auto last = base::DateTime::Parse(day.LastDate);
        if (!start) Refuse(day, "StartDate", "is not a date such as 2027-03-01");
        if (!last) Refuse(day, "LastDate", "is not a date such as 2027-03-15");
        if (start && last && *last < *start) Refuse(day, "LastDate", "lies before StartDate");
    }

    void CheckSkills() {
        for (const Dravik_Skill& skill : Dravik_Skill::All()) {
            if (!Dravik_Skill::Find(skill.LinkedSkill)) {
                Refuse(skill, "LinkedSkill", fmt::format("there is no skill {}", skill.LinkedSkill));
            }
            // The hero panel takes battle button i for the button of skill i.
            const Dravik_Skill* above = Dravik_Skill::Find(skill.Index - 1);
            if (skill.SkillType == 1 && above && above->SkillType == 0) {
                Refuse(skill, "SkillType", "active skills must come before the passive ones");
            }
        }
        for (const Dravik_SkillEffectMaker& step : Dravik_SkillEffectMaker::All()) {
            if (step.ToConnect == -1 || Dravik_SkillEffectMaker::Find(step.ToConnect)) continue;
            Refuse(step, "ToConnect", fmt::format("there is no step {}; -1 means none", step.ToConnect));
        }
    }

    // The field model of a mercenary is the figure of its job, in its skin.
    void CheckMercenaryModels() {
        if (!resources_.hasModel || !resources_.checkModel) return;
        for (const Dravik_Mercenary& mercenary : Dravik_Mercenary::All()) {
            if (mercenary.Job.empty() || mercenary.SpineSkinString.empty()) continue;
            const std::string path = mercenary.ModelPath();
            if (!resources_.hasModel(path)) {
                Refuse(mercenary, "Job", fmt::format("there is no object template or figure \"{}\"", path));
            } else if (auto refusal = resources_.checkModel(path, mercenary.SpineSkinString)) {
                Refuse(mercenary, "SpineSkinString", std::move(*refusal));
            }
        }
    }

    const ResourceProbe& resources_;
    Faults& faults_;
};

}  // namespace

void CheckRules(const ResourceProbe& resources, Faults& faults) {
    Checker(resources, faults).Run();
}

}  // namespace data
