/*
 * Runs the hero page's tabs and its level tab, which gathers totals and pictures from the hero's
 * record and the player's lists. A tab click goes through ShowTab, which leaves one page visible;
 * the level tab then redraws itself from the current state. Upgrades of the hero's level and of
 * worn gear both end in RefreshHeroAtk, which stores the hero's damage in PlayManager, so it has
 * to follow a change that affects that damage.
 */
#include "screens/hero/HeroP.h"

#include <algorithm>
#include <span>

#include "battle/CalculatorSystem.h"
#include "frame/Game.h"
#include "frame/PlayNanooManager.h"
#include "items/ChestBoxEntity.h"
#include "items/QuestSystem.h"
#include "screens/Collections.h"
#include "screens/hero/HeroSlots.h"
#include "screens/menus/PetP.h"

namespace Quorvel::qox {

namespace {

// Fills the images from the first one on, and hides those that are left without a picture.
void ShowPictures(std::span<Image* const> images, const std::vector<Sprite>& pictures) {
    for (std::size_t i = 0; i < images.size(); ++i) {
        // An empty sprite hides its image without shifting the others: with pictures in places 0
        // and 2 of four, images 1 and 3 are hidden. Pictures beyond the last image are dropped.
        images[i]->sprite = i < pictures.size() ? pictures[i] : nullptr;
        images[i]->node().SetActive(images[i]->sprite != nullptr);
    }
}

Sprite PictureOrNone(const std::vector<Sprite>& sprites, int tableRow) {
    // A negative row stands for nothing worn.
    return tableRow < 0 ? nullptr : sprites.at(tableRow);
}

double PlacedMercenariesDps() {
    double sum = 0;
    for (int i = 0; i < std::ssize(Play().MercenaryDataList); ++i) {
        if (Play().MercenaryDataList[i].IsPlaced()) sum += Calculator().TotalMercenaryAtk(i);
    }
    return sum;
}

}  // namespace

void HeroP::SetHeroPScrollRect() {
    // The slots share one handler, so scrolling one list checks the equipment rows of all slots.
    for (const SlotUi& slot : slots) slot.scrollView->onChanged.Add(*this, [this] { EquipOnVelueChanged(); });
    MySkillListRect->onChanged.Add(*this, [this] { SkillOnVelueChanged(); });
    MyRuneListRect->onChanged.Add(*this, [this] { RuneOnVelueChanged(); });
}

void HeroP::SelectbuttonSprites(Image& selectedButtonImg) {
    // All four tabs are reset first, so the chosen one has to be marked after the loop.
    for (Image* tab : {LvInfoBImg, SkillBImg, EquipBImg, RuneBImg}) tab->sprite = MainBNormalSprite;
    selectedButtonImg.sprite = MainBSelectedSprite;
}

// The chest panel belongs to the equipment and rune tabs, which open it again on their own kind.
void HeroP::ShowTab(Node& page, Image& buttonImg) {
    SelectbuttonSprites(buttonImg);
    for (Node* other : {LvInfoP, SkillPanel, EquipmentPanel, RuneInventoryPanel})
        other->SetActive(other == &page);
    Ui().chestBoxEntity->node().SetActive(false);
}

void HeroP::OnClickOnLvInfoP() {
    ShowTab(*LvInfoP, *LvInfoBImg);
    OnLvInfoShown();
}

void HeroP::OnLvInfoShown() {
    SelectbuttonSprites(*LvInfoBImg);
    SetTxtInfo();
    SetRebirthButtonInfo();
    SetSkillImgInfo();
    SetEuipmentImgInfo();
    SetRuneImgInfo();
    SetPetImgInfo();
}

void HeroP::SetTxtInfo() {
    NickNameTxt->Set(PlayNanooManager::Instance().NickName);
    TotalTapDmgTxt->Set(ChangeMoney(Calculator().TotalHeroTapDmg()));
    TotalGetCoinTxt->Set(ChangeMoney(Calculator().TotalMercenaryGetCoin()));
    TotalMercenaryDpsTxt->Set(ChangeMoney(PlacedMercenariesDps()));
    // Level 999 still reads as a number, level 1000 as Max.
    const bool isAtCap = HeroRecord().Lv >= kMaxHeroLv;
    LvUpButtonTxt->Set(isAtCap ? "Max" : "Lv." + FormatN(HeroRecord().Lv, 0));
    collections::ShowLevelPrice(*LvUpCostTxt, isAtCap, Calculator().HeroLvUpgradePrice());
}

void HeroP::SetRebirthButtonInfo() {
    RebirthButtonTxt->Set("환생(" + FormatN(Player().Rebirth, 0) + ")");
}

void HeroP::OnClickUpgradeLv() {
    if (!collections::IsBelowLimit(HeroRecord().Lv, kMaxHeroLv)) return;
    // Read once, before the level rises, so that the payment and both counters use the same
    // amount.
    const double price = Calculator().HeroLvUpgradePrice();
    if (!collections::HasGold(price)) return LvUpBNewIcon->SetActive(false);

    Player().Gold -= price;
    deed::Count(deed::kSpend, price);
    deed::Count(deed::kSpendGold, price);
    ++HeroRecord().Lv;
    RefreshHeroAtk();
    Save({SaveKey::HeroData, SaveKey::PlayerData});
    RefreshGoods();
    if (Player().Gold < price) LvUpBNewIcon->SetActive(false);
    SetTxtInfo();
}

void HeroP::RefreshHeroAtk() {
    Play().TotalHeroAtk = Calculator().TotalHeroTapDmg();
}

// The worn piece's upgrade is the one of the mercenaries' gear, for the hero's damage.
bool HeroP::UpgradeWorn(int& lv, double PlayerData::*points, double cost, SaveKey list) {
    // The member pointer picks the currency, EquipPoint or RunePoint, and lv refers to the item's
    // own level. On a refusal the attack and the totals are not recomputed.
    if (!collections::TryUpgradeGear(lv, points, cost, list)) return false;
    RefreshHeroAtk();
    SetTxtInfo();
    return true;
}

void HeroP::OnClickPetSummary() {
    HeroPanel->SetActive(false);
    Ui().Scroll(*Ui().petP->PetPanel);
    Ui().petP->OnClickOnPetP();
}

void HeroP::SetSkillImgInfo() {
    std::vector<Sprite> mounted;
    for (int i = 0; i < std::ssize(Play().HeroSkillList); ++i) {
        const SkillData& skill = Play().HeroSkillList[i];
        // Mounted active skills close ranks: with skills 0 and 3 mounted, images 0 and 1 are used.
        // Passive skills are left out even while they are on.
        if (skill.skillType == SkillData::SkillType::A && skill.IsMounted())
            mounted.push_back(Ui().SkillSprites.at(i));
    }
    ShowPictures(CurrentEquipSkillIconImgs, mounted);
}

void HeroP::SetEuipmentImgInfo() {
    std::vector<Sprite> worn;
    for (const HeroSlot& slot : kHeroEquipSlots) {
        // tableRow is the number of the item's design, which the sprites are ordered by, and not
        // its place in EquipList. An empty slot adds an empty sprite, so each image keeps its
        // slot.
        worn.push_back(PictureOrNone(Ui().EquipmentSprites, HeroRecord().*slot.tableRow));
    }
    ShowPictures(CurrentEquipEquipmentImgs, worn);
}

void HeroP::SetRuneImgInfo() {
    ShowPictures(CurrentEquipRuneImgs, {PictureOrNone(Ui().RuneSprites, HeroRecord().MyRune)});
}

void HeroP::SetArtifacImgInfo() {
    const std::vector<ArtifactData>& artifacts = Play().MyArtifactDataList;
    std::vector<Sprite> shown;
    // Looks at no more artifacts than there are images, in list order. Owning artifacts 0, 2 and 7
    // fills two of the three images, while the text below counts all three.
    for (std::size_t i = 0; i < std::min(artifacts.size(), CurrentBestArtifactImgs.size()); ++i) {
        if (!artifacts[i].IsOwned()) continue;
        Log("Equip Artifact Count={}", i);
        shown.push_back(Ui().ArtifactSprites.at(i));
    }
    ShowPictures(CurrentBestArtifactImgs, shown);
    SetArtifactInfoTxt->Set(
        fmt::format("총{}개의 유물 적용중", std::ranges::count_if(artifacts, &ArtifactData::IsOwned)));
}

void HeroP::SetPetImgInfo() {
    CurrentpetImg->sprite = PictureOrNone(Ui().PetSprites, HeroRecord().MyPet);
}

}  // namespace Quorvel::qox
