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
    for (;;) {
        std::string key = Rng().UniqueId();
        if (!Play().EquipDic.contains(key) && !Play().RuneDic.contains(key)) return key;
    }
}

void LockPopup() {
    BossRewardUi& popup = *Ui().bossRewardUi;
    popup.StartRoutine(popup.RewardBRoutine());
}

template <class ItemRow>
void ShowItem(const ItemRow& row, const std::vector<Sprite>& pictures) {
    Ui().bossRewardUi->ShowReward(Ui().RewardFrames[row.Grade], pictures[row.Index], 1, row.Name_Kor,
                                  row.Grade);
    LockPopup();
}

// Pieces share the common frame; only their shine tells the grade.
template <class ItemRow>
void ShowPiece(const ItemRow& row, const std::vector<Sprite>& pictures, const char* pieceWord) {
    Ui().bossRewardUi->ShowReward(Ui().RewardFrames[0], pictures[row.Index], 1, row.Name_Kor + pieceWord,
                                  row.Grade);
}

void GiveMercenaryPiece(const Dravik_Mercenary& row) {
    ++Play().MercenaryDataList[row.Index].Piece;
    Save({SaveKey::MercenaryDataList});
    MercenaryP& roster = *Ui().mercenaryP;
    roster.SetMercenaryInfoTxt(row.Index);
    roster.SetMercenaryButtonState(row.Index);
    roster.SetMoveTopMergeableMercenary(row.Index);
    ShowPiece(row, Ui().MercenarySprites, "용병조각");
    LockPopup();
    deed::Count(deed::kDrawMercenaryPiece);
}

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
    return static_cast<ChestKind>(found - kChestKinds.begin());
}

}  // namespace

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
    return {.idNum = row.Index,
            .Lv = 1,
            .classType = static_cast<RuneData::ClassType>(row.Grade),
            .isBuy = RuneData::IsBuy::Y,
            .isEquip = RuneData::IsEquip::N};
}

float ItemSystem::Choose(std::span<const float> probs) {
    float point = std::accumulate(probs.begin(), probs.end(), 0.0f) * Rng().Range(0.0f, 1.0f);
    auto lastWeighted = std::ssize(probs) - 1;
    for (int i = 0; i < std::ssize(probs); ++i) {
        if (point < probs[i]) return i;
        point -= probs[i];
        if (probs[i] > 0) lastWeighted = i;
    }
    // Rounding can leave a rest, which must not go to a position that has no chance at all.
    return lastWeighted;
}

void ItemSystem::Draw(ChestKind kind, int boxNum) {
    switch (kind) {
        case ChestKind::Equip:
            return EquipmentRulletB(boxNum);
        case ChestKind::Rune:
            return RuneRulletB(boxNum);
        case ChestKind::Mercenary:
            return MercenaryRulletB(boxNum);
        case ChestKind::Pet:
            return PetRulletB(boxNum);
        case ChestKind::Artifact:
            return ArtifactRulletB(boxNum);
    }
}

void ItemSystem::ArtifactRulletB(int boxNum) {
    const int num = PickFrom<Dravik_Artifact>(boxNum).row;
    ++Play().MyArtifactDataList[num].Piece;
    Save({SaveKey::ArtifactDataList});
    Ui().artifactP->MyArtifactUiList.at(num)->SetButtons(num);
    ShowPiece(Dravik_Artifact::At(num), Ui().ArtifactSprites, "유물조각");
    deed::Count(deed::kDrawArtifactPiece);
    RefreshGoods();
}

void ItemSystem::MercenaryRulletB(int boxNum, int /*lvMin*/, int /*lvMax*/) {
    GiveMercenaryPiece(Dravik_Mercenary::At(PickFrom<Dravik_Mercenary>(boxNum).row));
    RefreshGoods();
}

void ItemSystem::PetRulletB(int boxNum, int /*lvMin*/, int /*lvMax*/) {
    const int num = PickFrom<Dravik_Pet>(boxNum).row;
    ++Play().petDataList[num].Piece;
    Save({SaveKey::PetDataList});
    Ui().petP->SetPetTxtInfo(num);
    ShowPiece(Dravik_Pet::At(num), Ui().PetSprites, "펫조각");
    LockPopup();
    deed::Count(deed::kDrawPetPiece);
    RefreshGoods();
}

void ItemSystem::EquipmentRulletB(int boxNum, int /*lvMin*/, int /*lvMax*/) {
    const auto [grade, num] = PickFrom<Dravik_Weapon>(boxNum);
    const Dravik_Weapon& row = Dravik_Weapon::At(num);
    const std::string key = FreshItemKey();
    const EquipData& piece = Play().EquipDic[key] = MakeEquipment(row, 1);
    Save({SaveKey::EquipDic});
    Play().objectPoolSystem->MercenaryEquipIconPool(
        num, key, Ui().EquipmentSprites[num], Ui().RewardFrames[row.Grade], piece.Lv,
        *Ui().mercenaryItemInfoP->EquipGrid, row.ItemType,
        static_cast<int>(MercenaryEquipIcon::ItemKind::equipment));
    ShowItem(row, Ui().EquipmentSprites);
    EquipAchiveCheck(grade);
    EquipAchiveLvCheck(piece.Lv);
    deed::Count(deed::kDrawEquipment);
}

void ItemSystem::RuneRulletB(int boxNum, int /*lvMin*/, int /*lvMax*/) {
    const Dravik_Rune& row = Dravik_Rune::At(PickFrom<Dravik_Rune>(boxNum).row);
    const std::string key = FreshItemKey();
    const RuneData& rune = Play().RuneDic[key] = MakeRune(row);
    Save({SaveKey::RuneDic});
    Play().objectPoolSystem->MercenaryEquipIconPool(
        row.Index, key, Ui().RuneSprites[row.Index], Ui().RuneEmptySlotImg, rune.Lv,
        *Ui().mercenaryItemInfoP->RuneGrid, row.Grade, static_cast<int>(MercenaryEquipIcon::ItemKind::rune));
    ShowItem(row, Ui().RuneSprites);
    Ui().heroP->SetRuneUi();
    deed::Count(deed::kDrawRune);
}

void ItemSystem::BuffCardRulletB(int boxNum, int /*lvMin*/, int /*lvMax*/) {
    const auto [grade, num] = PickFrom<Dravik_BuffCard>(boxNum);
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
    for (int left = Rng().Range(chest.ItemLvMin, chest.ItemLvMax + 1); left > 0; --left) {
        const Dravik_Mercenary& row = Dravik_Mercenary::At(PickFrom<Dravik_Mercenary>(boxNum).row);
        const bool isNeeded = Play().MercenaryDataList[row.Index].Piece < row.MergeCount;
        isNeeded ? GiveMercenaryPiece(row) : GivePointsForPiece(row);
    }
}

Routine ItemSystem::GiveItemRepeat(int count, std::string methodName, int idnum, int /*lvMin*/,
                                   int /*lvMax*/) {
    const std::optional<ChestKind> kind = KindDrawnBy(methodName);
    for (int drawn = 0; drawn < count; ++drawn) {
        if (drawn > 0) co_await OneSec;
        if (kind) Draw(*kind, idnum);
    }
    if (kind == ChestKind::Artifact) Ui().artifactP->SetArtifactList();
    for (int num = 0; num < std::ssize(Play().MercenaryDataList); ++num) {
        Ui().mercenaryP->SetMoveTopMergeableMercenary(num);
    }
    Save(
        {SaveKey::PlayerData, SaveKey::AchiveDataList, SaveKey::QuestDataList, SaveKey::TimeChestBoxDataDic});
}

void ItemSystem::EquipmentEventAdd(std::string_view EquipNum, int lv) {
    Play().EquipList.push_back(MakeEquipment(Dravik_Weapon::AtKey(EquipNum), lv));
    Save({SaveKey::EquipDataList});
}

void ItemSystem::TutorialGiveWeapon() {
    const Dravik_Weapon& row = Dravik_Weapon::At(0);
    Play().EquipList.push_back(MakeEquipment(row, 1));
    Save({SaveKey::EquipDataList});
    ShowItem(row, Ui().EquipmentSprites);
}

void ItemSystem::EquipAchiveCheck(int grade) {
    AchivementData& achievement = Play().AchivementDataList[deed::kGradeAchievement];
    if (achievement.CurrentSuccessValue != grade) return;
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
