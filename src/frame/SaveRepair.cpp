/*
 * Puts loaded state back within the bounds that the rest of the game counts on, changing it in
 * place. Numbers are clamped, enumerations out of range fall back, and items and buff cards whose
 * table row is gone are dropped. What is worn is worked out afresh: every item, rune and pet is
 * first marked free, and then the hero and the mercenaries claim what their records name.
 * RepairPlayer touches only the record it is given, while RepairCollections works on the play
 * scene and on the hero's and siege weapon's records.
 */
#include "frame/SaveRepair.h"

#include <algorithm>

#include "battle/StageSystem.h"
#include "frame/Game.h"
#include "screens/Collections.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/HeroSlots.h"
#include "screens/hero/MercenaryGear.h"

namespace saved {
namespace {

// Far above the cap, which only stops level-ups, and low enough for every formula to stay finite.
constexpr int kMostMercenaryLv = 5000;

// Also the bound for walking gear::kSlots, so both slot arrays must be indexed by the number of
// the item type.
constexpr int kItemTypeCount = kHeroEquipSlots.size();

template <class T>
void KeepWithin(T& value, T least, T most) {
    // std::clamp needs least to be no greater than most, so a caller with a computed upper bound
    // has to ensure that itself.
    value = std::clamp(value, least, most);
}

// Each value is compared in its own type, so one call can mix integers and floating-point fields.
template <class... T>
void KeepAtLeast(int least, T&... values) {
    ((values = std::max<T>(values, least)), ...);
}

// Takes the members to be numbered from 0 without gaps. With memberCount 2, a stored 1 stays,
// while 2 or -1 becomes the fallback.
template <class Enum>
void KeepEnum(Enum& value, int memberCount, int fallback) {
    const int number = static_cast<int>(value);
    if (number < 0 || number >= memberCount) value = static_cast<Enum>(fallback);
}

// For two-member enumerations that have an N. A number that is neither member counts as N.
template <class... Flag>
void KeepFlags(Flag&... flags) {
    (KeepEnum(flags, 2, static_cast<int>(Flag::N)), ...);
}

// Null for -1, the mark of an empty slot, as for any other position outside the list. The pointer
// lasts only until the list is resized or replaced.
template <class T>
T* RecordAt(std::vector<T>& list, int position) {
    return position >= 0 && position < std::ssize(list) ? &list[position] : nullptr;
}

// Loading has already filled up a list that was shorter than its table.
template <class Row, class Record, class Repair>
void RepairByRow(std::vector<Record>& list, Repair repair) {
    // Cuts off records beyond the table's last row, and gives each row's Index a record to refer
    // to.
    list.resize(Row::CountEntities());
    for (const Row& row : Row::All()) repair(list[row.Index], row);
}

// The two overloads let ClaimByPosition read the row of either kind of item, whose fields have
// different names.
int RowOf(const EquipData& item) {
    return item.Num;
}

int RowOf(const RuneData& rune) {
    return rune.idNum;
}

// These return false for an item whose row is gone. Every item comes out free, until a wearer claims it.
bool RepairItem(EquipData& item) {
    const Dravik_Weapon* row = Dravik_Weapon::Find(item.Num);
    if (!row) return false;
    KeepAtLeast(1, item.Lv);
    KeepEnum(item.itemType, kItemTypeCount, row->ItemType);
    KeepEnum(item.grade, data::kGradeCount, row->Grade);
    // Unlike KeepFlags, this falls back to Y, so that a damaged flag does not turn a held item
    // into an unbought one.
    KeepEnum(item.isBuy, 2, static_cast<int>(EquipData::IsBuy::Y));
    item.isEquip = EquipData::IsEquip::N;
    return true;
}

bool RepairItem(RuneData& rune) {
    const Dravik_Rune* row = Dravik_Rune::Find(rune.idNum);
    if (!row) return false;
    KeepAtLeast(1, rune.Lv);
    KeepEnum(rune.classType, data::kGradeCount, row->Grade);
    KeepEnum(rune.isBuy, 2, static_cast<int>(RuneData::IsBuy::Y));
    rune.isEquip = RuneData::IsEquip::N;
    return true;
}

// The positions follow their items, and become -1 where there is none.
template <class Item>
void RepairItems(std::vector<Item>& list, std::initializer_list<int*> positions) {
    std::vector<Item> kept;
    std::vector<int> newPositions;
    for (Item& item : list) {
        const bool stays = RepairItem(item);
        // One entry for each old position. If the second of three items goes, this holds 0, -1, 1:
        // a slot that named position 2 then names 1, and one that named 1 is emptied.
        newPositions.push_back(stays ? static_cast<int>(kept.size()) : -1);
        if (stays) kept.push_back(std::move(item));
    }
    list = std::move(kept);
    for (int* position : positions) {
        // The stored position may itself lie outside the old list, which also ends as -1.
        const int* moved = RecordAt(newPositions, *position);
        *position = moved ? *moved : -1;
    }
}

// Wearers name these items by key, so dropping one moves no other. A key left without an item is
// cleared later by ClaimByKey.
template <class Item>
void RepairItems(std::map<std::string, Item>& dictionary) {
    // The empty key is what an empty slot holds.
    for (auto entry = dictionary.begin(); entry != dictionary.end();) {
        // erase returns the entry after the one removed, so the loop never steps from an erased
        // iterator.
        entry =
            !entry->first.empty() && RepairItem(entry->second) ? std::next(entry) : dictionary.erase(entry);
    }
}

// Marks the item as worn, unless it is missing, worn already, or made for another slot.
template <class Item, class... Type>
bool Claim(Item* item, Type... slotType) {
    // With no slot type given, as for runes and pets, the fold over nothing is false and only the
    // first two tests count.
    if (!item || item->IsWorn() || ((item->itemType != slotType) || ...)) return false;
    item->isEquip = Item::IsEquip::Y;
    return true;
}

// The first claim wins: if two slots both name position 3, the earlier keeps it and the later gets
// -1.
template <class Item, class... Type>
void ClaimByPosition(std::vector<Item>& list, int& position, int& row, Type... slotType) {
    if (!Claim(RecordAt(list, position), slotType...)) position = -1;
    // The row is derived from the item itself, so a stored row that disagrees with the position
    // does not survive.
    row = position < 0 ? -1 : RowOf(list[position]);
}

template <class Item, class... Type>
void ClaimByKey(std::map<std::string, Item>& dictionary, std::string& key, Type... slotType) {
    const auto found = dictionary.find(key);
    // Clears the key only; the item stays in the dictionary, free or with whoever claimed it
    // first.
    if (found == dictionary.end() || !Claim(&found->second, slotType...)) key.clear();
}

void RepairHero(HeroStatusData& hero, PlayManager& play) {
    KeepWithin(hero.Lv, 1, HeroP::kMaxHeroLv);
    // Has to precede the claims: it frees every piece, moves the four positions along with their
    // items, and leaves only items whose row the lookup below can find.
    RepairItems(play.EquipList, {&hero.MyWeaponListIndex, &hero.MyHelmetListIndex, &hero.MyArmorListIndex,
                                 &hero.MyGloveListIndex});
    // The hero's page files a piece under its row's slot, so only that slot may name it as worn.
    for (EquipData& item : play.EquipList)
        item.itemType = EquipData::ItemType{Dravik_Weapon::At(item.Num).ItemType};
    for (int type = 0; type < kItemTypeCount; ++type) {
        const HeroSlot& slot = kHeroEquipSlots[type];
        ClaimByPosition(play.EquipList, hero.*slot.listPosition, hero.*slot.tableRow,
                        EquipData::ItemType{type});
    }
    RepairItems(play.MyRuneList, {&hero.MyruneListIndex});
    ClaimByPosition(play.MyRuneList, hero.MyruneListIndex, hero.MyRune);
}

// The list runs by table row, so wornPet is both a position and a row, and needs no moving.
void RepairPets(std::vector<PetData>& pets, int& wornPet) {
    RepairByRow<Dravik_Pet>(pets, [](PetData& pet, const Dravik_Pet&) {
        KeepAtLeast(1, pet.PetLv);
        KeepAtLeast(0, pet.Piece);
        KeepFlags(pet.isBuy);
        pet.isEquip = PetData::IsEquip::N;
    });
    PetData* pet = RecordAt(pets, wornPet);
    // Ownership is tested before Claim, so a pet that is not owned is never marked as worn.
    if (!pet || !pet->IsOwned() || !Claim(pet)) wornPet = -1;
}

// Both dictionaries are freed before the first mercenary claims. Mercenaries then claim in table
// order, so of two that name the same key the earlier row keeps the item.
void RepairMercenaries(PlayManager& play) {
    RepairItems(play.EquipDic);
    RepairItems(play.RuneDic);
    RepairByRow<Dravik_Mercenary>(play.MercenaryDataList, [&](MercenaryData& mercenary, const auto& row) {
        mercenary.MercenaryNum = row.Index;
        KeepWithin(mercenary.Lv, 1, kMostMercenaryLv);
        KeepAtLeast(0, mercenary.Piece);
        KeepFlags(mercenary.isBuy, mercenary.isEquip);
        // Someone not hired cannot be in use, though the gear such a record names is still claimed
        // below.
        if (!mercenary.IsHired()) mercenary.isEquip = MercenaryData::IsEquip::N;
        for (int type = 0; type < kItemTypeCount; ++type) {
            ClaimByKey(play.EquipDic, mercenary.*gear::kSlots[type].key, EquipData::ItemType{type});
        }
        ClaimByKey(play.RuneDic, mercenary.RuneKey);
    });
}

void RepairProgress(PlayManager& play) {
    RepairByRow<Dravik_Skill>(play.HeroSkillList, [](SkillData& skill, const auto& row) {
        KeepAtLeast(0, skill.SkillLv);
        KeepFlags(skill.isActive);
        // Always taken from the table, whatever the save holds.
        skill.skillType = static_cast<SkillData::SkillType>(row.SkillType);
    });
    RepairByRow<Dravik_Artifact>(play.MyArtifactDataList, [](ArtifactData& artifact, const auto& row) {
        artifact.idNum = row.Index;
        artifact.keyName = row.keyName;
        KeepAtLeast(1, artifact.Lv);
        KeepAtLeast(0, artifact.Piece);
        KeepFlags(artifact.isGet);
    });
    RepairByRow<Dravik_Quest>(play.QuestDataList, [](QuestData& quest, const auto&) {
        KeepAtLeast(0, quest.ProgressValue);
        KeepFlags(quest.isFinish);
    });
    RepairByRow<Dravik_Achivement>(play.AchivementDataList, [](AchivementData& achievement, const auto& row) {
        KeepAtLeast(0, achievement.CurrentAchiveProgress);
        // A goal of 0 or less is replaced by the table's first one; a positive goal stays, even
        // when it differs from the table.
        if (achievement.CurrentSuccessValue <= 0) achievement.CurrentSuccessValue = row.FirstSuccess;
    });
}

// Cards name their row in a field, so the list is filtered and not resized to the table.
void RepairBuffCards(std::vector<BuffCardData>& cards) {
    std::erase_if(cards, [](const BuffCardData& card) { return !Dravik_BuffCard::Find(card.BuffCardNum); });
    for (BuffCardData& card : cards) {
        KeepAtLeast(0, card.Lv);
        KeepFlags(card.isBuy, card.isEquip);
    }
}

}  // namespace

void RepairPlayer(PlayerData& player) {
    KeepWithin(player.CurrentStage, 1, StageSystem::kLastStage);
    KeepWithin(player.HighestStage, 1, StageSystem::kLastStage);
    KeepWithin(player.TotalHighestStage, 0, StageSystem::kLastStage);
    // With five rows the levels run from 0 to 4. The inner max keeps the upper bound at 0 for an
    // empty table, where -1 would break the clamp.
    KeepWithin(player.VipLv, 0, std::max(Dravik_Vip::CountEntities() - 1, 0));
    KeepAtLeast(0, player.Gold, player.Cash, player.MercenaryPoint, player.ArtifactPoint, player.EquipPoint,
                player.SkillPoint, player.PetPoint, player.RunePoint, player.RefreshTicket);
    KeepAtLeast(0, player.CurrentVipExp, player.TutorialProgress, player.RebirthTimeLeft, player.Rebirth,
                player.TotalTapCount, player.TotalLoginDays, player.EventLoginCount);
}

void RepairCollections() {
    PlayManager& play = Play();
    RepairHero(HeroRecord(), play);
    // MyPet goes in by reference, so a refused pet is cleared in the hero's record itself.
    RepairPets(play.petDataList, HeroRecord().MyPet);
    RepairMercenaries(play);
    RepairProgress(play);
    RepairBuffCards(play.BuffCardDataList);
    KeepWithin(SiegeRecord().Lv, 0, collections::kMaxSiegeLv);
}

}  // namespace saved
