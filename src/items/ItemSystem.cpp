/*
 * Grants what chests and roulettes draw and shows it in the reward popup. Give picks a row,
 * changes and saves the owned list, updates the screens, counts the deed and returns a Tile; the
 * popup stays untouched until that Tile is called. A single draw calls it at once, while
 * GiveItemRepeat collects the tiles for ShowTiles to play. Equipment and runes become new records
 * under fresh keys, whereas mercenaries, pets and artifacts raise a piece count in a list
 * addressed by table row.
 */
#include "items/ItemSystem.h"

#include <numeric>

#include "frame/ObjectPoolSystem.h"
#include "items/BossRewardUi.h"
#include "items/QuestSystem.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/MercenaryItemInfoP.h"
#include "screens/hero/MercenaryP.h"
#include "screens/menus/AchivementP.h"
#include "screens/menus/ArtifactP.h"
#include "screens/menus/PetP.h"

namespace Quorvel::qox {
namespace {

constexpr std::array<const char*, data::kGradeCount> kGradeNames{"N", "R", "SR", "SSR", "UR", "LR"};

// A run with the same seed as an earlier one makes the same ids, and must not replace that run's items.
std::string FreshItemKey() {
    // One key space serves both dictionaries: an id found in either is thrown away and another one
    // is made, so equipment and a rune cannot share a key.
    for (;;) {
        std::string key = Rng().UniqueId();
        if (!Play().EquipDic.contains(key) && !Play().RuneDic.contains(key)) return key;
    }
}

void LockPopup() {
    BossRewardUi& popup = *Ui().bossRewardUi;
    popup.StartRoutine(popup.RewardBRoutine());
}

// The tables' rows and the pictures live as long as the play scene, and so may be held by a tile.
template <class ItemRow>
ItemSystem::Tile ItemTile(const ItemRow& row, const std::vector<Sprite>& pictures) {
    // The lambda keeps references to the row and the picture list, not copies, so neither argument
    // may be a temporary.
    return [&row, &pictures] {
        Ui().bossRewardUi->ShowReward(Ui().RewardFrames[row.Grade], pictures[row.Index], 1,
                                      row.Name_Kor.str(), row.Grade);
        LockPopup();
    };
}

// Pieces share the common frame; only their shine tells the grade.
template <class ItemRow>
ItemSystem::Tile PieceTile(const ItemRow& row, const std::vector<Sprite>& pictures, const char* pieceWord,
                           bool locks) {
    // The word is captured as a bare pointer, so callers must pass text that outlives the tile,
    // such as a string literal.
    return [&row, &pictures, pieceWord, locks] {
        Ui().bossRewardUi->ShowReward(Ui().RewardFrames[0], pictures[row.Index], 1, row.Name_Kor + pieceWord,
                                      row.Grade);
        if (locks) LockPopup();
    };
}

// The row's Index doubles as the position in MercenaryDataList and in the roster. The count is
// raised before the roster is refreshed, so that a refresh reading it finds the new number.
ItemSystem::Tile GiveMercenaryPiece(const Dravik_Mercenary& row) {
    ++Play().MercenaryDataList[row.Index].Piece;
    Save({SaveKey::MercenaryDataList});
    MercenaryP& roster = *Ui().mercenaryP;
    roster.SetMercenaryInfoTxt(row.Index);
    roster.SetMercenaryButtonState(row.Index);
    roster.SetMoveTopMergeableMercenary(row.Index);
    deed::Count(deed::kDrawMercenaryPiece);
    return PieceTile(row, Ui().MercenarySprites, "용병조각", true);
}

// Pays out a piece beyond the merge count as mercenary points and shows it directly, without a
// Tile. Unlike GiveMercenaryPiece it counts no deed.
void GivePointsForPiece(const Dravik_Mercenary& row) {
    Player().MercenaryPoint += row.RestorationToPoint;
    Save({SaveKey::PlayerData});
    Ui().bossRewardUi->ShowReward(Ui().RewardFrames[row.Grade], Ui().GoodsSprites[PlayUiManager::mercenary],
                                  row.RestorationToPoint, "용병포인트");
    LockPopup();
    ShowMessage("Msg_Over_Pieces");
}

// Null while the panel has not made its rows.
MyAchivementUi* ShowAchievementDone(int position) {
    const auto& rows = Ui().achivementP->AchivementUiList;
    if (position >= std::ssize(rows)) return nullptr;
    MyAchivementUi& row = *rows[position];
    row.CurrentProgressTxt->Set("1/1");
    row.ProgressSlider->SetRange(0, 1);
    row.ProgressSlider->SetValue(1);
    return &row;
}

std::optional<ChestKind> KindDrawnBy(std::string_view methodName) {
    const auto found = std::ranges::find(kChestKinds, methodName, &ChestKindInfo::drawName);
    if (found == kChestKinds.end()) return std::nullopt;
    // The position in kChestKinds is taken as the enum value, so that table must keep the order of
    // ChestKind. An unknown name yields nullopt, and nothing is drawn for it.
    return static_cast<ChestKind>(found - kChestKinds.begin());
}

}  // namespace

// The table's numbers are cast without a range check, so they must follow the enums' order:
// ItemType 0 is Weapon, Grade 4 is UR. WeaponName stays empty; the piece is identified by Num.
EquipData MakeEquipment(const Dravik_Weapon& row, int lv) {
    EquipData piece;
    piece.Num = row.Index;
    piece.Lv = lv;
    piece.itemType = static_cast<EquipData::ItemType>(row.ItemType);
    piece.grade = static_cast<EquipData::Grade>(row.Grade);
    piece.isBuy = EquipData::IsBuy::Y;
    piece.isEquip = EquipData::IsEquip::N;
    return piece;
}

RuneData MakeRune(const Dravik_Rune& row) {
    // A rune's class is its table grade, so grade 0 becomes One and grade 5 becomes Six.
    return {.idNum = row.Index,
            .Lv = 1,
            .classType = static_cast<RuneData::ClassType>(row.Grade),
            .isBuy = RuneData::IsBuy::Y,
            .isEquip = RuneData::IsEquip::N};
}

// Walks through the weights, taking each from a random point until the point falls inside one.
// With weights 10, 30, 60 and a random factor of 0.35 the point is 35; it passes the first,
// becomes 25, and 25 < 30 picks position 1. The weights need not add up to 1 or 100. An empty list
// gives -1, which is no valid position.
float ItemSystem::Choose(std::span<const float> probs) {
    float point = std::accumulate(probs.begin(), probs.end(), 0.0f) * Rng().Range(0.0f, 1.0f);
    auto lastWeighted = std::ssize(probs) - 1;
    for (int i = 0; i < std::ssize(probs); ++i) {
        // The comparison is strict so that a point of exactly 0 cannot pick a position whose
        // weight is 0.
        if (point < probs[i]) return i;
        point -= probs[i];
        if (probs[i] > 0) lastWeighted = i;
    }
    // Rounding can leave a rest, which must not go to a position that has no chance at all.
    return lastWeighted;
}

void ItemSystem::Draw(ChestKind kind, int boxNum) {
    Give(kind, boxNum)();
}

ItemSystem::Tile ItemSystem::Give(ChestKind kind, int boxNum) {
    switch (kind) {
        case ChestKind::Equip:
            return GiveEquipment(boxNum);
        case ChestKind::Rune:
            return GiveRune(boxNum);
        case ChestKind::Mercenary:
            return GiveMercenaryPiece(Dravik_Mercenary::At(PickFrom<Dravik_Mercenary>(boxNum).row));
        case ChestKind::Pet:
            return GivePetPiece(boxNum);
        case ChestKind::Artifact:
            return GiveArtifactPiece(boxNum);
    }
    // Reached only by a value that is none of the enumerators, for example one cast from a number
    // out of range.
    throw std::invalid_argument("no such chest kind");
}

void ItemSystem::ArtifactRulletB(int boxNum) {
    GiveArtifactPiece(boxNum)();
    RefreshGoods();
}

ItemSystem::Tile ItemSystem::GiveArtifactPiece(int boxNum) {
    const int num = PickFrom<Dravik_Artifact>(boxNum).row;
    ++Play().MyArtifactDataList[num].Piece;
    Save({SaveKey::ArtifactDataList});
    Ui().artifactP->MyArtifactUiList.at(num)->SetButtons(num);
    deed::Count(deed::kDrawArtifactPiece);
    // Artifact tiles are the one kind that does not start the popup's lock routine.
    return PieceTile(Dravik_Artifact::At(num), Ui().ArtifactSprites, "유물조각", false);
}

void ItemSystem::MercenaryRulletB(int boxNum, int /*lvMin*/, int /*lvMax*/) {
    Draw(ChestKind::Mercenary, boxNum);
    RefreshGoods();
}

void ItemSystem::PetRulletB(int boxNum, int /*lvMin*/, int /*lvMax*/) {
    GivePetPiece(boxNum)();
    RefreshGoods();
}

ItemSystem::Tile ItemSystem::GivePetPiece(int boxNum) {
    const int num = PickFrom<Dravik_Pet>(boxNum).row;
    ++Play().petDataList[num].Piece;
    Save({SaveKey::PetDataList});
    Ui().petP->SetPetTxtInfo(num);
    deed::Count(deed::kDrawPetPiece);
    return PieceTile(Dravik_Pet::At(num), Ui().PetSprites, "펫조각", true);
}

void ItemSystem::EquipmentRulletB(int boxNum, int /*lvMin*/, int /*lvMax*/) {
    GiveEquipment(boxNum)();
}

ItemSystem::Tile ItemSystem::GiveEquipment(int boxNum) {
    // The grade is the one rolled in the first stage. It normally equals row.Grade, but not when
    // the table has no row of that grade and the pick falls to the last row.
    const auto [grade, num] = PickFrom<Dravik_Weapon>(boxNum);
    const Dravik_Weapon& row = Dravik_Weapon::At(num);
    const std::string key = FreshItemKey();
    // The assignment yields a reference to the stored record, so the icon and the checks below
    // read what the dictionary really holds.
    const EquipData& piece = Play().EquipDic[key] = MakeEquipment(row, 1);
    Save({SaveKey::EquipDic});
    // The new icon is given the dictionary key, which ties it to this one record; the row number
    // alone would not do, since several pieces can come from the same row.
    Play().objectPoolSystem->MercenaryEquipIconPool(
        num, key, Ui().EquipmentSprites[num], Ui().RewardFrames[row.Grade], piece.Lv,
        *Ui().mercenaryItemInfoP->EquipGrid, row.ItemType,
        static_cast<int>(MercenaryEquipIcon::ItemKind::equipment));
    EquipAchiveCheck(grade);
    EquipAchiveLvCheck(piece.Lv);
    deed::Count(deed::kDrawEquipment);
    return ItemTile(row, Ui().EquipmentSprites);
}

void ItemSystem::RuneRulletB(int boxNum, int /*lvMin*/, int /*lvMax*/) {
    GiveRune(boxNum)();
}

ItemSystem::Tile ItemSystem::GiveRune(int boxNum) {
    const Dravik_Rune& row = Dravik_Rune::At(PickFrom<Dravik_Rune>(boxNum).row);
    const std::string key = FreshItemKey();
    const RuneData& rune = Play().RuneDic[key] = MakeRune(row);
    Save({SaveKey::RuneDic});
    Play().objectPoolSystem->MercenaryEquipIconPool(
        row.Index, key, Ui().RuneSprites[row.Index], Ui().RuneEmptySlotImg, rune.Lv,
        *Ui().mercenaryItemInfoP->RuneGrid, row.Grade, static_cast<int>(MercenaryEquipIcon::ItemKind::rune));
    // The hero panel is refreshed after the rune is in RuneDic, so that it can find the new one.
    Ui().heroP->SetRuneUi();
    deed::Count(deed::kDrawRune);
    return ItemTile(row, Ui().RuneSprites);
}

void ItemSystem::BuffCardRulletB(int boxNum, int /*lvMin*/, int /*lvMax*/) {
    const auto [grade, num] = PickFrom<Dravik_BuffCard>(boxNum);
    // Every draw appends a record, even for a card already held, so a card is told by its
    // BuffCardNum and not by its position. isBuy keeps its default, which is Y.
    BuffCardData& card = Play().BuffCardDataList.emplace_back();
    card.BuffCardNum = num;
    card.Lv = 1;
    card.isEquip = BuffCardData::IsEquip::N;
    Save({SaveKey::BuffCardDataList});
    ShowNotice(fmt::format("{}///{}을 얻었다!", kGradeNames[grade], Dravik_BuffCard::At(num).Name_Kor));
    RefreshGoods();
    deed::Count(deed::kDrawBuffCard);
}

void ItemSystem::MercenaryUIRulletB(int boxNum, int /*lvMin*/, int /*lvMax*/) {
    const Dravik_ChestBox& chest = Dravik_ChestBox::At(boxNum);
    // The chest's level columns serve here as the bounds for the number of pieces, not as a level.
    // A result of 0 or less gives nothing.
    for (int left = Rng().Range(chest.ItemLvMin, chest.ItemLvMax + 1); left > 0; --left) {
        const Dravik_Mercenary& row = Dravik_Mercenary::At(PickFrom<Dravik_Mercenary>(boxNum).row);
        // The count is read anew for each piece, because the one before may have filled it. With a
        // MergeCount of 10 and 9 held, the first piece of a mercenary is added and a second one
        // becomes points.
        const bool isNeeded = Play().MercenaryDataList[row.Index].Piece < row.MergeCount;
        isNeeded ? GiveMercenaryPiece(row)() : GivePointsForPiece(row);
    }
}

// Everything is given in the event that paid, so that a close or a kill cannot part the price from a part of
// the goods; only the tiles come one by one.
Routine ItemSystem::GiveItemRepeat(int count, std::string methodName, int idnum, int /*lvMin*/,
                                   int /*lvMax*/) {
    std::vector<Tile> tiles;
    if (const std::optional<ChestKind> kind = KindDrawnBy(methodName)) {
        for (int drawn = 0; drawn < count; ++drawn) tiles.push_back(Give(*kind, idnum));
        if (kind == ChestKind::Artifact) Ui().artifactP->SetArtifactList();
        // The equipment and rune draws leave the goods display alone here, just as their single
        // draws do.
        if (kind != ChestKind::Equip && kind != ChestKind::Rune) RefreshGoods();
    }
    // This runs whatever was drawn, even after an unknown name.
    for (int num = 0; num < std::ssize(Play().MercenaryDataList); ++num) {
        Ui().mercenaryP->SetMoveTopMergeableMercenary(num);
    }
    // The draws have saved the lists they added to. EquipAchiveCheck and EquipAchiveLvCheck change
    // achievement progress without saving, so that list is stored here, together with the player's
    // balances.
    Save(
        {SaveKey::PlayerData, SaveKey::AchiveDataList, SaveKey::QuestDataList, SaveKey::TimeChestBoxDataDic});
    // GiveItemRepeat has no co_await of its own and so is an ordinary function: the giving is done
    // before it returns. Adding a co_await would make it a coroutine, and the giving could then be
    // put off or cut short with the routine.
    return ShowTiles(std::move(tiles));
}

// The vector is taken by value because the routine outlives the call that made it; a reference
// would dangle after the first wait.
Routine ItemSystem::ShowTiles(std::vector<Tile> tiles) {
    for (std::size_t shown = 0; shown < tiles.size(); ++shown) {
        // The first tile appears at once and the wait falls between tiles. With OneSec at 0.1,
        // three tiles show at 0, 0.1 and 0.2 seconds.
        if (shown > 0) co_await OneSec;
        tiles[shown]();
    }
}

void ItemSystem::EquipmentEventAdd(std::string_view EquipNum, int lv) {
    // EquipList is a separate store from EquipDic: pieces are appended without a key, and neither
    // an achievement check nor a deed count takes place.
    Play().EquipList.push_back(MakeEquipment(Dravik_Weapon::AtKey(EquipNum), lv));
    Save({SaveKey::EquipDataList});
}

void ItemSystem::TutorialGiveWeapon() {
    const Dravik_Weapon& row = Dravik_Weapon::At(0);
    Play().EquipList.push_back(MakeEquipment(row, 1));
    Save({SaveKey::EquipDataList});
    ItemTile(row, Ui().EquipmentSprites)();
}

void ItemSystem::EquipAchiveCheck(int grade) {
    AchivementData& achievement = Play().AchivementDataList[deed::kGradeAchievement];
    // The grade must match the goal exactly: with a goal of 3 (SSR), a draw of UR, which is 4,
    // changes nothing.
    if (achievement.CurrentSuccessValue != grade) return;
    // Set rather than counted up, so repeated hits leave the progress at 1.
    achievement.CurrentAchiveProgress = 1;
    if (MyAchivementUi* row = ShowAchievementDone(deed::kGradeAchievement)) row->GetB->SetInteractable(true);
}

void ItemSystem::EquipAchiveLvCheck(int ItemLv) {
    AchivementData& achievement = Play().AchivementDataList[deed::kLevelAchievement];
    if (achievement.CurrentSuccessValue != ItemLv) return;
    ++achievement.CurrentAchiveProgress;
    ShowAchievementDone(deed::kLevelAchievement);
}

}  // namespace Quorvel::qox
