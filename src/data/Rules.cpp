/*
 * Checks the loaded design tables against rules that span rows, columns and tables, and records a
 * fault for each breach instead of stopping at the first. CheckRules builds a Checker for a single
 * Run, which takes the tables one group after another. The checks read the static rows and indexes
 * of Row and Table, so the tables must be loaded beforehand. They share the isReadable flag of
 * each table's source: the first step clears it for empty tables, and the later ones consult it
 * before they blame a row or a table. The constants at the top list the keys and words that the
 * code looks up by name.
 */
#include "data/Rules.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "base/DateTime.h"
#include "data/Boxes.h"
#include "data/Column.h"
#include "data/Deeds.h"
#include "data/LoginCalendar.h"
#include "data/Money.h"
#include "data/Refusals.h"
#include "data/Rewards.h"
#include "data/Table.h"

namespace data {
namespace {

// A key is looked up exactly as it is spelled here, so renaming one means changing the table's row
// as well. Each needs a row in Dravik_PublicData whose StringValue is not empty, and CheckMessage
// then looks at the text itself.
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

// The messages that are shown with an amount in place of their "@n".
constexpr std::string_view kAmountKeys[] = {
    "Msg_NotEnough_Coin",       "Msg_NotEnough_Point",     "Msg_NotEnough_Cash",    "Msg_LevelLimit",
    "Msg_NotCondition_Rebirth", "Msg_Restore_Equip_Point", "Msg_Restore_Rune_Point"};

// These keep their value in FloatValue, which may be 0 but not negative. CheckPublicData asks for
// fifteen more number keys that it puts together from kKillRewards and kPointKinds.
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

// Number keys with a ceiling, and why.
constexpr struct {
    // Each key here also stands in kNumberKeys, which is where a missing row gets reported. A
    // ceiling for a key outside that list would be skipped silently if the row were absent.
    std::string_view key;
    // The ceiling itself is allowed: a Rebirth_StartStage_Coeff of 1 passes and 1.5 is refused.
    float most;
    // Ends the fault's text after a colon, as in "is above 1: a share of the highest stage", so it
    // has to read on from there.
    std::string_view why;
} kCeilings[] = {
    {"Rebirth_StartStage_Coeff", 1, "a share of the highest stage"},
    {"Rebirth_Special_StartStage_Coeff", 1, "a share of the highest stage"},
    {"Rebirth_Possible_Stage", 1500, "the last stage is 1500"},
};

// The first part of a key whose second part comes from kPointKinds. Three rewards times five kinds
// make fifteen keys, such as "Stage_BaseReward_Mercenary_Point".
constexpr std::string_view kKillRewards[] = {"Stage_BaseReward", "Monster_Clear_Reward",
                                             "BossMonster_Clear_Reward"};
// A word added here asks for three more rows in Dravik_PublicData, one for each entry of
// kKillRewards.
constexpr std::string_view kPointKinds[] = {"Mercenary", "Equip", "Rune", "Pet", "Artifact"};

// Only the presence of a row with the key is checked for these, not what the row says about the
// sound.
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

// Indexed by the number of a grade, so the order matters: 0 is N and 5 is LR. CheckGrades also
// uses these names as the column to blame in a chest's row.
constexpr std::string_view kGradeNames[kGradeCount] = {"N", "R", "SR", "SSR", "UR", "LR"};

// Stage keys run from 0 to 99. The same number is the least count of rows for Dravik_StageCatle.
constexpr int kStageKeys = 100;

// The words of the balances that a quest, or a calendar day, can pay.
std::vector<std::string_view> QuestWords() {
    std::vector<std::string_view> words;
    for (const Balance& balance : kBalances) {
        // A balance without a quest word must stay out. An empty word is found in any text, so
        // with one in the list NamesAny would accept every quest.
        if (!balance.questWord.empty()) words.push_back(balance.questWord);
    }
    return words;
}

std::vector<std::string_view> CalendarCodes() {
    std::vector<std::string_view> codes;
    for (const Balance& balance : kBalances) {
        // Empty codes stay out for the same reason as empty quest words. "Coin" is dropped too, so
        // a day whose RewardCode is just "Coin" counts as paying nothing.
        if (!balance.code.empty() && balance.code != kCalendarUnpaid) codes.push_back(balance.code);
    }
    return codes;
}

// Looks for the words anywhere inside the text, with case mattering, so "SkillPoint_Coin" names
// two balances at once. An empty list of words gives false.
bool NamesAny(std::string_view text, std::span<const std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view word) { return text.find(word) != text.npos; });
}

// Puts the words in quotes with commas between them, for the end of a fault's text: N and R become
// "N", "R". The separator is left out while the list is still empty, which is only before the
// first word.
std::string Listed(std::span<const std::string_view> words) {
    std::string list;
    for (const std::string_view word : words) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", word);
    return list;
}

// The rules, table by table. None speaks of a table that could not be read.
class Checker final {
public:
    // Keeps references to both arguments, so they must outlive the checker.
    Checker(const ResourceProbe& resources, Faults& faults) : resources_(resources), faults_(faults) {}

    // Apart from the first call, the checks do not wait for each other's verdict: a refusal in one
    // does not keep the next from running, so a single run gathers the faults of all the tables.
    void Run() {
        // First, so that the rules about what an empty table lacks stay silent.
        RequireAnyRow<Dravik_PublicData, Dravik_NumString, Dravik_Weapon, Dravik_Rune, Dravik_Artifact,
                      Dravik_Pet, Dravik_BuffCard, Dravik_Monster, Dravik_Stage, Dravik_StageCatle,
                      Dravik_ChestBox, Dravik_ItemBox, Dravik_ChargeShop, Dravik_Vip, Dravik_Quest,
                      Dravik_Achivement, Dravik_LoginPattern, Dravik_LoginEvent, Dravik_PostItemCode,
                      Dravik_Mercenary, Dravik_Sound, Dravik_Skill, Dravik_SkillEffectMaker>();
        // Later checks look rows up by key and get the first one, so this is where a repeated key
        // comes to light.
        RequireDistinctKeys();
        CheckPublicData();
        CheckSuffixes();
        RequireRows<Dravik_Weapon>(1);
        RequireRows<Dravik_Mercenary>(1);
        RequireRows<Dravik_StageCatle>(kStageKeys);
        RequireRows<Dravik_ItemBox>(kFixedBoxes);
        RequireRows<Dravik_Achivement>(deed::CountedAchievementRows());
        // rule: monster-names-once
        RequireDistinct(&Dravik_Monster::Name_Kor, "Name_Kor");
        // rule: store-codes-once
        RequireDistinct(&Dravik_ChargeShop::GoogleCode, "GoogleCode");
        for (const auto key : kSoundKeys) RequireKey<Dravik_Sound>(key);
        // Mail may carry every balance that has a code.
        for (const Balance& balance : kBalances) {
            // RunePoint has no code, and without this test a row with an empty key would be
            // demanded for it. "Coin" is asked for here, although the calendar leaves it out.
            if (!balance.code.empty()) RequireKey<Dravik_PostItemCode>(balance.code);
        }
        CheckStages();
        CheckMonsters();
        CheckPets();
        CheckChests();
        CheckItemBoxes();
        CheckVip();
        CheckQuests();
        CheckAchievements();
        CheckLoginRewards();
        CheckSkills();
        CheckMercenaries();
        // Gets the same Faults, and runs after the empty tables have been marked as unreadable.
        CheckPlayRules(faults_);
    }

private:
    template <class R>
    void Refuse(const R& row, std::string_view column, std::string reason) {
        // The qualifier is needed: inside the class the plain name finds this three-argument
        // member and hides the free function. The row must belong to its table, since its Index is
        // what leads to the line in the file.
        data::Refuse(faults_, row, column, std::move(reason));
    }

    template <class R>
    void RefuseTable(std::string_view column, std::string reason) {
        const Source& source = Table<R>::source;
        if (source.isReadable) faults_.Add(source.file, 0, column, std::move(reason));
    }

    // A table with only its column names is named itself, rather than through what other tables miss in it.
    template <class... R>
    void RequireAnyRow() {
        (RequireAnyRowOf<R>(), ...);
    }

    template <class R>
    void RequireAnyRowOf() {
        // Not const, unlike in the other checks, because the flag is changed below.
        Source& source = Table<R>::source;
        // A table that is already unreadable is passed over, so it gets no second fault for having
        // no rows.
        if (!source.isReadable || R::CountEntities() > 0) return;
        // rule: table-has-rows
        faults_.Add(source.file, 0, {}, "has no rows below its column names, and the game needs them");
        // From here on Readable gives false for the table, and Refuse and RefuseTable add nothing
        // about it. An empty Dravik_Stage thus yields one fault instead of a hundred more for the
        // stage keys 0 to 99. The fault above goes straight to faults_, before the flag falls.
        source.isReadable = false;
    }

    // The first row of a key wins, so a second one would change nothing.
    void RequireDistinctKeys() {
// Schema.def is included with TABLE turned into a call and the other macros into nothing, so its
// table entries become a list of calls. A table added there is checked with no change here.
#define TABLE(Class) RequireDistinctKey<Class>();
#define COLUMN(...)
#define MEMBERS(...)
#define END_TABLE
#include "data/Schema.def"
    }

    // For a row class without a keyName the requires test drops the whole body at compile time,
    // which lets the macro above name such tables as well.
    template <class R>
    void RequireDistinctKey() {
        // The calendar's days repeat the keys of the pattern.
        if constexpr (requires(R row) { row.keyName; } && !std::is_same_v<R, Dravik_LoginEvent>) {
            // rule: key-once
            // The index of keys holds each key's first row, so a long table needs no second one, and when it
            // holds every key given, none is repeated.
            const auto& index = Table<R>::byKey;
            // Rows with an empty key are not counted, so several of them may stand in one table.
            const auto keyed =
                std::ranges::count_if(R::All(), [](const R& row) { return !row.keyName.empty(); });
            // The index may hold the empty key as an entry of its own, and that one is taken off.
            // With the keys A, B, "" and B the index has 3 entries, less 1 is 2, but 3 rows have a
            // key, so the loop below goes looking for the repeat.
            if (std::ssize(index) - index.contains("") == keyed) return;
            for (const R& row : R::All()) {
                const R& first = *R::FindKey(row.keyName);
                // Compares addresses, not keys: the first row of a key finds itself and passes. A
                // third use of a key is refused with the line of the first, not of the second.
                if (!row.keyName.empty() && &first != &row) RefuseRepeat(row, "keyName", row.keyName, first);
            }
        }
    }

    template <class R, class Value>
    void RefuseRepeat(const R& row, std::string_view column, const Value& value, const R& first) {
        // The repeating row is the one refused, and the text leads to the earlier one. Index is a
        // position in the table, so it has to go through source.lines to become a line of the
        // file.
        Refuse(row, column,
               fmt::format("\"{}\" is already used in line {}", value, Table<R>::source.lines[first.Index]));
    }

    template <class R>
    void RequireRows(int count) {
        // A lower bound only: extra rows are fine.
        if (R::CountEntities() >= count) return;
        // rule: rows-needed
        RefuseTable<R>({}, fmt::format("{} rows, but the game needs at least {}", R::CountEntities(), count));
    }

    template <class R>
    const R* RequireKey(std::string_view key) {
        // The null is passed on to the caller after the fault is recorded, so callers just skip
        // their further checks and need no fault of their own.
        const R* row = R::FindKey(key);
        // rule: key-present
        if (!row) RefuseTable<R>("keyName", fmt::format("no row has the key \"{}\"", key));
        return row;
    }

    // For columns other than keyName, which have no index to compare against. The value type needs
    // an ordering for the map and a format for the fault's text.
    template <class R, class Value>
    void RequireDistinct(Value R::*field, std::string_view column) {
        // Maps each value to the Index of the first row that has it.
        std::map<Value, int> firstRows;
        for (const R& row : R::All()) {
            if constexpr (std::is_same_v<Value, std::string>) {
                // Rows may leave a text column blank without clashing. A number has no blank, so
                // two rows with 0 do clash.
                if ((row.*field).empty()) continue;
            }
            // try_emplace leaves an existing entry alone, so the map keeps the first row. With the
            // values 5, 7, 5, 5 the third and the fourth row are both refused with the line of the
            // first.
            const auto [first, isNew] = firstRows.try_emplace(row.*field, row.Index);
            if (!isNew) RefuseRepeat(row, column, row.*field, R::At(first->second));
        }
    }

    void CheckPublicData() {
        for (const auto key : kTextKeys) {
            // Null when the key is missing, which RequireKey has reported by now; hence the tests
            // of row below.
            const auto* row = RequireKey<Dravik_PublicData>(key);
            // rule: public-data-kinds
            if (row && row->StringValue.empty()) Refuse(*row, "StringValue", "a text key needs a text");
            if (row) CheckMessage(*row);
        }
        for (const auto key : kNumberKeys) CheckNumberKey(key);
        for (const auto reward : kKillRewards) {
            // Builds keys such as "BossMonster_Clear_Reward_Pet_Point", so a missing row is
            // reported under its full name.
            for (const auto kind : kPointKinds) CheckNumberKey(fmt::format("{}_{}_Point", reward, kind));
        }
        for (const auto& [key, most, why] : kCeilings) {
            // Uses FindKey rather than RequireKey, since the loop over kNumberKeys has already
            // asked for these rows and a second request would repeat the fault.
            const auto* row = Dravik_PublicData::FindKey(key);
            // rule: range-rebirth
            if (row && row->FloatValue > most)
                Refuse(*row, "FloatValue", fmt::format("is above {}: {}", most, why));
        }
        // CheckNumberKey lets 0 pass and refuses negative values, so this key needs a test of its
        // own for 0.
        const auto* step = Dravik_PublicData::FindKey("Rebirth_Reward_Point_Stage_Coeff");
        // rule: rebirth-step
        if (step && step->FloatValue == 0)
            Refuse(*step, "FloatValue", "the stage step is a divisor and cannot be 0");
    }

    void CheckMessage(const Dravik_PublicData& row) {
        // Decides both what the text must contain and which placeholder is handed to
        // CheckPlaceholders.
        const bool hasAmount = std::ranges::find(kAmountKeys, row.keyName.view()) != std::end(kAmountKeys);
        if (hasAmount && row.StringValue.find("@n") == std::string::npos) {
            // rule: amount-message
            return Refuse(row, "StringValue", "has no \"@n\" for the amount that the game shows in it");
        }
        // rule: placeholder
        auto refusal = CheckPlaceholders(row.StringValue, hasAmount ? "@n" : "");
        // The letters are looked at only if the placeholders raised no refusal, so this method
        // adds at most one fault for a row.
        if (!refusal) refusal = CheckLetters(row.StringValue, resources_);
        if (refusal) Refuse(row, "StringValue", std::move(*refusal));
    }

    void CheckNumberKey(std::string_view key) {
        const auto* row = RequireKey<Dravik_PublicData>(key);
        if (!row) return;
        // rule: public-data-kinds
        if (row->FloatValue < 0) Refuse(*row, "FloatValue", "must not be negative");
        // A plain 0 is accepted while the other two columns are empty. With 5 in IntValue and 0 in
        // FloatValue the number was evidently put in the wrong column, and the game would read 0.
        if (row->FloatValue == 0 && (row->IntValue != 0 || !row->StringValue.empty())) {
            Refuse(*row, "FloatValue", "a number key keeps its value in this column");
        }
    }

    void CheckSuffixes() {
        const Source& source = Table<Dravik_NumString>::source;
        // The loop below adds its faults directly, past the test in RefuseTable, so readability
        // has to be tested here.
        if (!source.isReadable) return;
        // Rows are suffixes by position, so a blank one would shift all below it.
        bool hasGap = false;
        for (const int line : source.blankLines) {
            if (source.lines.empty() || line > source.lines.back()) continue;
            // rule: suffix-rows
            faults_.Add(source.file, line, {},
                        "a blank row, which would move every suffix below it up a power");
            hasGap = true;
        }
        // A row too few follows from the gap.
        if (hasGap || Dravik_NumString::CountEntities() >= kUnitsReached) return;
        // rule: suffix-rows
        RefuseTable<Dravik_NumString>(
            "NumString",
            fmt::format("{} rows, but amounts reach 1000 to the power {} and need a row for each power",
                        Dravik_NumString::CountEntities(), kUnitsReached));
    }

    void CheckStages() {
        // rule: stage-keys
        RequireDistinct(&Dravik_Stage::CurrentStageStr, "CurrentStageStr");
        // Together with the distinct values above, this makes each key from 0 to 99 belong to
        // exactly one row.
        for (int key = 0; key < kStageKeys; ++key) {
            if (Table<Dravik_Stage>::byStageKey.contains(key)) continue;
            // rule: stage-keys
            RefuseTable<Dravik_Stage>("CurrentStageStr", fmt::format("no row has the stage key {}", key));
        }
        for (const Dravik_Stage& stage : Dravik_Stage::All()) {
            // Key 0 counts as ending in 0, so 0, 10 and 90 are bosses and 7 is not.
            const bool isBoss = stage.CurrentStageStr % 10 == 0;
            // The column is compared with a bool, which counts as 0 or 1, so a 2 is refused for
            // either sort of stage. The chain reports only the first broken rule of a stage.
            if (stage.isBoss != isBoss) {
                // rule: stage-bosses
                Refuse(stage, "isBoss", "must be 1 for the stage keys that end in 0, and 0 for all others");
            } else if (!isBoss && stage.Random > 1) {
                // rule: stage-bosses
                Refuse(stage, "Random", "must be 0 or 1 on a normal stage");
            } else if (isBoss && stage.Random > 0 && stage.MonsterKind > Dravik_Stage::kAnyBoss) {
                // rule: stage-bosses
                Refuse(stage, "MonsterKind", "must be 3 or less for a boss that is drawn from a list");
            } else if (Readable<Dravik_Monster>()) {
                // Reached only by a stage whose own columns passed, since the check below relies
                // on them. Were the monster table unreadable, each stage would be blamed for
                // monsters that could not be loaded.
                CheckModels(stage);
            }
        }
    }

    void CheckModels(const Dravik_Stage& stage) {
        // A Random of 0 means a fixed monster, found by the stage's key. Anything else is a draw
        // and goes on to the count below.
        if (stage.Random == 0) {
            if (Table<Dravik_Monster>::byStageKey.contains(stage.CurrentStageStr)) return;
            // rule: stage-monsters
            return Refuse(stage, "Random",
                          fmt::format("no monster has the SetedMonster {}", stage.CurrentStageStr));
        }
        // Only on a boss stage does kAnyBoss stand for every boss. On a normal stage the same
        // number is taken as an ordinary RaceType.
        const bool anyBoss = stage.isBoss == 1 && stage.MonsterKind == Dravik_Stage::kAnyBoss;
        const auto models = std::ranges::count_if(Dravik_Monster::All(), [&](const Dravik_Monster& monster) {
            return anyBoss ? monster.isBoss == "Y" : monster.RaceType == stage.MonsterKind;
        });
        // rule: stage-monsters
        if (models < 2)
            Refuse(stage, "MonsterKind", fmt::format("a draw needs two monsters, but has {}", models));
    }

    // The match is exact. CheckModels counts only "Y" as a boss, so a monster marked "y" would
    // drop out of the boss draws without this refusal.
    void CheckMonsters() {
        for (const Dravik_Monster& monster : Dravik_Monster::All()) {
            // rule: monster-boss-flag
            if (monster.isBoss != "Y" && monster.isBoss != "N") Refuse(monster, "isBoss", "must be Y or N");
        }
    }

    // The figure is mirrored by the sign and would be stretched by anything else.
    void CheckPets() {
        for (const Dravik_Pet& pet : Dravik_Pet::All()) {
            // rule: range-pet-direction
            if (pet.PetDirection != 1 && pet.PetDirection != -1)
                Refuse(pet, "PetDirection", "must be 1 or -1");
        }
    }

    // The item classes are matched to kChestWords by position alone. If that array were reordered,
    // weapon chests, for example, would be checked against the rows of another kind.
    void CheckChests() {
        RequireRows<Dravik_ChestBox>(kFixedBoxes);
        for (const Dravik_ChestBox& chest : Dravik_ChestBox::All()) {
            RequireAWeight(chest);
            CheckOrder(chest, &Dravik_ChestBox::ItemLvMin, &Dravik_ChestBox::ItemLvMax, "ItemLvMin",
                       "ItemLvMax");
        }
        // In the order of the chest kinds.
        CheckChestsOf<Dravik_Weapon>(kChestWords[0]);
        CheckChestsOf<Dravik_Rune>(kChestWords[1]);
        CheckChestsOf<Dravik_Mercenary>(kChestWords[2]);
        CheckChestsOf<Dravik_Pet>(kChestWords[3]);
        CheckChestsOf<Dravik_Artifact>(kChestWords[4]);
    }

    template <class Item>
    void CheckChestsOf(const ChestWords& kind) {
        // Each kind needs one row for every pairing of a payment with repeats or no repeats, under
        // the key that ChestKey builds.
        for (const std::string_view payment : kChestPayments) {
            for (const bool repeats : {false, true}) {
                const auto* chest = RequireKey<Dravik_ChestBox>(ChestKey(kind.keyWord, payment, repeats));
                if (!chest) continue;
                CheckGrades<Item>(*chest);
                if (payment == "Time") CheckWait(*chest);
            }
        }
        // The roulette names its boxes by position, not by key. A position outside the table gives
        // null and is skipped here.
        for (const int box : kind.rouletteBoxes) {
            if (const auto* chest = Dravik_ChestBox::Find(box)) CheckGrades<Item>(*chest);
        }
    }

    // The countdown shows hours, minutes and seconds, but no days.
    void CheckWait(const Dravik_ChestBox& chest) {
        // Both bounds are exclusive: a wait of exactly 24 hours is refused, and one a millisecond
        // shorter passes.
        if (chest.StartTimeLeft > 0 && chest.StartTimeLeft < kDayMilliseconds) return;
        // rule: chest-wait
        Refuse(chest, "StartTimeLeft", "a free chest needs a wait above 0 and below 24 hours");
    }

    template <class Item>
    void CheckGrades(const Dravik_ChestBox& chest) {
        // Without this test an unreadable item table would look like one with no items, and the
        // chest would be refused for each grade that it can draw.
        if (!Readable<Item>()) return;
        for (int grade = 0; grade < kGradeCount; ++grade) {
            // An item with a weight of 0 cannot come out of a draw, so it does not count as
            // filling its grade.
            const auto canBeDrawn = [&](const Item& item) { return item.Grade == grade && item.Weight > 0; };
            // A grade that the chest gives no weight needs no items. If its SSR weight is 5,
            // though, at least one item must have Grade 3 and a weight above 0.
            if (chest.GradeWeights()[grade] <= 0 || Item::FindEntity(canBeDrawn)) continue;
            // rule: chest-grades
            Refuse(chest, kGradeNames[grade],
                   fmt::format("{} has no row of this grade with a weight", Table<Item>::source.file));
        }
    }

    // Works for chests and item boxes alike, as both have GradeWeights. The fault names the column
    // N on behalf of all six, because no single weight is to blame.
    template <class Box>
    void RequireAWeight(const Box& box) {
        // rule: box-weight
        if (box.GradeWeights() == std::array<int, kGradeCount>{}) Refuse(box, "N", "all six weights are 0");
    }

    // The column names are passed next to the member pointers because the pointers cannot supply
    // them, so each pair must match. Equal values pass: a minimum and a maximum of 3 leave one
    // possible value. The maximum is the column refused.
    template <class R, class Value>
    void CheckOrder(const R& row, Value R::*min, Value R::*max, std::string_view minName,
                    std::string_view maxName) {
        // rule: min-max
        if (row.*max < row.*min) Refuse(row, maxName, fmt::format("is below {}", minName));
    }

    void CheckItemBoxes() {
        using Box = Dravik_ItemBox;
        for (const Box& box : Box::All()) {
            RequireAWeight(box);
            CheckOrder(box, &Box::ItemGradeMin, &Box::ItemGradeMax, "ItemGradeMin", "ItemGradeMax");
            CheckOrder(box, &Box::ItemLvMin, &Box::ItemLvMax, "ItemLvMin", "ItemLvMax");
            CheckOrder(box, &Box::ItemCountMin, &Box::ItemCountMax, "ItemCountMin", "ItemCountMax");
            std::string_view kind = box.BoxKind;
            // Only the view is shortened, not the row's text. The suffix comes off once, and what
            // remains must equal one of the kinds in full.
            if (kind.ends_with(kTenDrawSuffix)) kind.remove_suffix(kTenDrawSuffix.size());
            // rule: box-kind
            if (std::ranges::find(kBoxKinds, kind) == std::end(kBoxKinds))
                Refuse(box, "BoxKind",
                       fmt::format("must be one of {}, each with or without \"10\"", Listed(kBoxKinds)));
        }
    }

    void CheckVip() {
        RequireRows<Dravik_Vip>(1);
        // Consecutive levels must join without a gap or an overlap: if one runs from 0 to 100, the
        // next has to start at 100, and both 90 and 120 are refused. The first level has none
        // below it, because Find gives null for -1, so its StartExp is free.
        for (const Dravik_Vip& level : Dravik_Vip::All()) {
            // rule: vip-steps
            if (level.MaxExp <= level.StartExp) Refuse(level, "MaxExp", "must lie above StartExp");
            // The bar of each level runs from the end of the one before.
            const Dravik_Vip* below = Dravik_Vip::Find(level.Index - 1);
            // rule: vip-steps
            if (below && level.StartExp != below->MaxExp)
                Refuse(level, "StartExp",
                       fmt::format("must be the MaxExp of the level before, {}", below->MaxExp));
        }
    }

    void CheckQuests() {
        RequireRows<Dravik_Quest>(deed::CountedQuestRows());
        for (const Dravik_Quest& quest : Dravik_Quest::All()) {
            const std::string_view key = quest.keyName;
            // The word may stand anywhere in the key, and case matters.
            if (key.find("Daily") != key.npos || key.find("Main") != key.npos) continue;
            // rule: quest-family
            Refuse(quest, "keyName", "must contain \"Daily\" or \"Main\"");
        }
        for (const Dravik_Quest& quest : Dravik_Quest::All()) {
            // A RewardKind of "ArtifactPoint" alone is refused: that balance has a code for mail
            // but no quest word.
            if (NamesAny(quest.RewardKind, QuestWords())) continue;
            // rule: quest-reward
            Refuse(quest, "RewardKind",
                   fmt::format("pays nothing: it names none of {}", Listed(QuestWords())));
        }
    }

    void CheckAchievements() {
        // One achievement, at the position kGradeAchievement, measures a grade instead of a count.
        // For it 0 is a proper first goal, the lowest grade, and 6 is already too high.
        for (const Dravik_Achivement& achievement : Dravik_Achivement::All()) {
            if (achievement.RewardKind.find(kAchievementReward) == std::string::npos) {
                // rule: achievement-reward
                Refuse(achievement, "RewardKind",
                       fmt::format("pays nothing: an achievement pays only \"{}\"", kAchievementReward));
            }
            // A goal of 0 is reached at once and, multiplied, stays 0: it would pay on every press.
            if (achievement.Index == deed::kGradeAchievement) {
                // rule: range-first-goal
                if (achievement.FirstSuccess >= kGradeCount)
                    Refuse(achievement, "FirstSuccess", "must be a grade, 0 to 5");
            } else if (achievement.FirstSuccess < 1) {
                // rule: range-first-goal
                Refuse(achievement, "FirstSuccess", "must be 1 or more");
            }
        }
    }

    void CheckLoginRewards() {
        if (Dravik_LoginPattern::CountEntities() < kLongestHalfMonth) {
            // rule: calendar-days
            RefuseTable<Dravik_LoginPattern>(
                {}, fmt::format("{} rows, but a half month has up to {} days",
                                Dravik_LoginPattern::CountEntities(), kLongestHalfMonth));
        }
        // The equipment row is demanded only if some day pays exactly "Equip", so a calendar
        // without equipment does not need it.
        if (Dravik_LoginEvent::FindEntity(
                [](const auto& day) { return day.RewardCode == kCalendarEquipment; })) {
            RequireKey<Dravik_Weapon>(kCalendarEquipment);
        }
        for (const Dravik_LoginEvent& day : Dravik_LoginEvent::All()) {
            // The match must be exact: "EquipPoint" contains "Equip" but is a balance, so it
            // belongs in the other branch. There "Coin" alone is refused, while "Coin_PetPoint"
            // passes thanks to its second word.
            if (day.RewardCode == kCalendarEquipment) {
                // rule: range-level
                if (day.ProductLv < kLevel.min || day.ProductLv > kLevel.max)
                    Refuse(
                        day, "ProductLv",
                        fmt::format("an equipment piece's level runs from {} to {}", kLevel.min, kLevel.max));
            } else if (!NamesAny(day.RewardCode, CalendarCodes())) {
                // rule: calendar-reward
                Refuse(day, "RewardCode",
                       fmt::format("pays nothing: it is neither \"{}\" nor names any of {}",
                                   kCalendarEquipment, Listed(CalendarCodes())));
            }
        }
        // The last day whose dates were checked. Only neighbouring days are compared, so a wrong
        // date shared by a run of 15 rows is reported once, at the first of them. If the same
        // dates return after another calendar's days, they are checked again.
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
        // rule: calendar-dates
        if (!start) Refuse(day, "StartDate", "is not a date such as 2027-03-01");
        if (!last) Refuse(day, "LastDate", "is not a date such as 2027-03-15");
        // The order can be judged only when both dates were parsed. A calendar that starts and
        // ends on the same date passes.
        if (start && last && *last < *start) Refuse(day, "LastDate", "lies before StartDate");
    }

    void CheckSkills() {
        for (const Dravik_Skill& skill : Dravik_Skill::All()) {
            // LinkedSkill is the position of a row, and unlike ToConnect below it has no value for
            // "none": -1 is refused like any other position outside the table.
            if (!Dravik_Skill::Find(skill.LinkedSkill)) {
                // rule: skill-links
                Refuse(skill, "LinkedSkill", fmt::format("there is no skill {}", skill.LinkedSkill));
            }
            // The hero panel takes battle button i for the button of skill i.
            const Dravik_Skill* above = Dravik_Skill::Find(skill.Index - 1);
            // Comparing neighbours is enough with the types 0 and 1, since an active skill
            // anywhere below a passive one makes such a pair somewhere. The types 1, 1, 0, 0 pass,
            // and in 1, 0, 1 the third row is refused.
            if (skill.SkillType == 1 && above && above->SkillType == 0) {
                // rule: skill-order
                Refuse(skill, "SkillType", "active skills must come before the passive ones");
            }
        }
        for (const Dravik_SkillEffectMaker& step : Dravik_SkillEffectMaker::All()) {
            // A skill plays the steps whose GroupName is its key.
            // rule: effect-group
            if (Readable<Dravik_Skill>() && !Dravik_Skill::FindKey(step.GroupName))
                Refuse(step, "GroupName", fmt::format("no skill has the key \"{}\"", step.GroupName));
            // Find gives null for -1 too, so the mark for no further step has to be let through
            // before the position counts as missing.
            if (step.ToConnect == -1 || Dravik_SkillEffectMaker::Find(step.ToConnect)) continue;
            // rule: skill-links
            Refuse(step, "ToConnect", fmt::format("there is no step {}; -1 means none", step.ToConnect));
        }
        // The CoolTime of a passive skill is not looked at.
        for (const Dravik_Skill& skill : Dravik_Skill::All()) {
            // The button's cool time is all that keeps it from striking on every frame.
            // rule: range-cool-time
            if (skill.SkillType == 1 && skill.CoolTime <= 0)
                Refuse(skill, "CoolTime", "an active skill needs a cool time above 0");
        }
    }

    // The field model of a mercenary is the figure of its job, in its skin, and it shoots the field's shot.
    void CheckMercenaries() {
        for (const Dravik_Mercenary& mercenary : Dravik_Mercenary::All()) {
            // rule: mercenary-shot
            if (mercenary.EffectName != kMercenaryShot)
                Refuse(mercenary, "EffectName", fmt::format("the field shoots only \"{}\"", kMercenaryShot));
            // The model needs both a job and a skin, so with either one blank there is nothing to
            // look up. The shot has been checked by then.
            if (mercenary.Job.empty() || mercenary.SpineSkinString.empty()) continue;
            const std::string path = mercenary.ModelPath();
            // Tested before the probes, so that hasModel and checkModel are only asked about paths
            // that do not leave the assets folder.
            if (LeavesAssets(path)) {
                // rule: path-inside
                Refuse(mercenary, "Job", fmt::format("\"{}\" must lie inside the assets folder", path));
            } else if (!resources_.hasModel || !resources_.checkModel) {
                // The probes may be unset. Then the figures go unchecked, while the rules above
                // still hold for each mercenary.
                continue;
            } else if (!resources_.hasModel(path)) {
                // rule: mercenary-figure
                Refuse(mercenary, "Job", fmt::format("there is no object template or figure \"{}\"", path));
            } else if (auto refusal = resources_.checkModel(path, mercenary.SpineSkinString)) {
                // Asked only once the model is known to exist, so a missing figure is blamed on
                // Job, and what checkModel finds wrong on SpineSkinString.
                Refuse(mercenary, "SpineSkinString", std::move(*refusal));
            }
        }
    }

    const ResourceProbe& resources_;
    Faults& faults_;
};

}  // namespace

// Leaves a lasting mark: tables without rows stay flagged as unreadable afterwards. A second call
// would therefore not name them again unless that flag had been set anew.
void CheckRules(const ResourceProbe& resources, Faults& faults) {
    Checker(resources, faults).Run();
}

}  // namespace data
