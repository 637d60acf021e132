#pragma once

#include <array>

#include "frame/Fwd.h"
#include "frame/SaveKey.h"
#include "screens/hero/HeroRows.h"

struct PlayerData;

namespace Quorvel::qox {

class RebirthUiComponent;

// The hero's page: the level tab with its totals, summary pictures and rebirth boxes, and the skill,
// equipment and rune tabs. Row i of a row list shows entry i of its list in PlayManager; sorting only moves
// rows on screen.
class HeroP final : public Component {
public:
    static constexpr int kMaxHeroLv = 1000;

    // The sub-panel of one equipment slot.
    struct SlotUi {
        Image* tab = nullptr;
        Node* inventory = nullptr;
        ScrollView* scrollView = nullptr;
        Node* wornList = nullptr;
        Node* ownedList = nullptr;
    };

    // Tabs and the level tab: HeroP.cpp.
    void SetHeroPScrollRect();
    void SelectbuttonSprites(Image& selectedButtonImg);
    void OnClickOnLvInfoP();
    // Marks the level tab and redraws its pictures, whoever showed it.
    void OnLvInfoShown();
    void SetTxtInfo();
    void SetRebirthButtonInfo();
    void OnClickUpgradeLv();
    void OnClickPetSummary();
    void SetSkillImgInfo();
    void SetEuipmentImgInfo();
    void SetRuneImgInfo();
    void SetArtifacImgInfo();
    void SetPetImgInfo();
    void SetMercenaryImgInfo() {}
    void SetSiegeWeaponImgInfo() {}

    // Defined with the rest of the rebirth, in items/.
    void OnClickRebirthPopup();
    void OnClickSpecialRebirthPopup();
    void OnClickRebirth();

    // HeroSkills.cpp
    void OnClickOnSkillP();
    void OnClickSkillSummary();
    void SetSkillEntities();
    void SetSkillsButton(int num);
    void SetSkillsInfoTxt(int num);
    void OnClickSkillUpgrade(int num);
    void OnClickMountB(int num);
    void SkillOnVelueChanged();

    // HeroEquipment.cpp
    void OnClickEquipB();
    void OnClickSwordInventory() { OpenSlot(EquipData::ItemType::Weapon); }
    void OnClickHelmetInventory() { OpenSlot(EquipData::ItemType::Helmet); }
    void OnClickArmorInventory() { OpenSlot(EquipData::ItemType::Armor); }
    void OnClickGloveInventory() { OpenSlot(EquipData::ItemType::Gloves); }
    void InventoryChenge(Node& onObj);
    // Makes the missing rows and puts every row into the list where it belongs.
    void SetInventoryList();
    void SetInventoryTextInfo(int num);
    void SetdmgTxtInfo(Node& equipedTr, Node& unEquipListTr);
    void ButtonAdder(int num);
    void OnClickEquipEquipmentB(int num);
    void Unequip(Node& equipedListTr, Node& unEquipList);
    void OnClickUnEquipB(int num);
    void OnClickUpgradeEquipB(int num);
    void EquipUpgrade(int num);
    void SetEquipInfoTxt() {}
    void OnClickRemoveEquipB();
    void EquipOnVelueChanged();

    // HeroRunes.cpp
    void OnClickRuneInventoryB();
    void SetRuneUi();
    void RuneButtonAdder(int num);
    void SetRuneTextInfo(int RuneListIndex);
    void SetRunedmgTxtInfo(Node& equipedTr, Node& unEquipListTr);
    void OnClickRuneEquipB(int num);
    void OnClickUnEquipRuneB(int num);
    void OnClickRuneUpgradeB(int num);
    void OnClickRemoveRuneB();
    void RuneOnVelueChanged();

    Node* HeroPanel = nullptr;
    RebirthUiComponent* NormalRebirthUi = nullptr;
    RebirthUiComponent* SpeicalRebirthUi = nullptr;

    Sprite MainBSelectedSprite = nullptr;
    Sprite MainBNormalSprite = nullptr;
    Image* LvInfoBImg = nullptr;
    Image* SkillBImg = nullptr;
    Image* EquipBImg = nullptr;
    Image* RuneBImg = nullptr;

    Node* MainHeroBNewIcon = nullptr;
    Node* SkillBNewIcon = nullptr;
    Node* EquipBNewIcon = nullptr;
    Node* RuneBNewIcon = nullptr;
    Node* LvInfoBNewIcon = nullptr;
    Node* LvUpBNewIcon = nullptr;
    Node* RebirthBNewIcon = nullptr;

    Node* LvInfoP = nullptr;
    Text* NickNameTxt = nullptr;
    Text* TotalTapDmgTxt = nullptr;
    Text* TotalGetCoinTxt = nullptr;
    Text* TotalMercenaryDpsTxt = nullptr;
    Text* LvUpButtonTxt = nullptr;
    Text* LvUpCostTxt = nullptr;
    Text* RebirthButtonTxt = nullptr;
    Text* SetArtifactInfoTxt = nullptr;
    std::array<Image*, 4> CurrentEquipSkillIconImgs{};
    std::array<Image*, kEquipSlotCount> CurrentEquipEquipmentImgs{};
    std::array<Image*, 1> CurrentEquipRuneImgs{};
    std::array<Image*, 3> CurrentBestArtifactImgs{};
    Image* CurrentpetImg = nullptr;

    Node* SkillPanel = nullptr;
    ScrollView* MySkillListRect = nullptr;
    Node* SkillGrid = nullptr;
    Node* passiveSkillTr = nullptr;  // the header between the active and the passive rows
    std::vector<SkillEntity*> SkillList;

    Node* EquipmentPanel = nullptr;
    std::array<SlotUi, kEquipSlotCount> slots;  // by EquipData::ItemType
    std::vector<EquipmentEntity*> MyEquipmentList;

    Node* RuneInventoryPanel = nullptr;
    ScrollView* MyRuneListRect = nullptr;
    Node* RuneEquipedTr = nullptr;
    Node* RuneEquipableTr = nullptr;
    Node* RuneEmtpyEquipUi = nullptr;
    Node* RuneEmptyEquipableUi = nullptr;
    std::vector<MyRuneUi*> UiRuneList;

    // Spare: nothing uses these yet.
    Node *HeroEquipSwordBNewIcon{}, *HeroEquipHelmetBNewIcon{}, *HeroEquipArmorBNewIcon{},
        *HeroEquipGlovesBNewIcon{}, *petIcon{}, *RuneNotEquipableTr{};
    Text *LvUpDescTxt{}, *RebirthDescTxt{}, *RebirthCostTxt{}, *WeaponDiTxt{}, *WeaponCiTxt{}, *HelmetDiTxt{},
        *HelmetCiTxt{}, *GloveDiTxt{}, *GloveCiTxt{}, *ArmorDiTxt{}, *ArmorCiTxt{}, *ShoesDiTxt{},
        *ShoesCiTxt{};
    Image *CurrentSiegeWeaponImg{}, *Weaponicon{}, *HelmetIcon{}, *GlovesIcon{}, *ArmorIcon{}, *ShoesIcon{};
    std::vector<Image*> CurrentEquipMercenaryImgs;

private:
    void ShowTab(Node& page, Image& buttonImg);
    void RefreshHeroAtk();
    bool UpgradeWorn(int& lv, double PlayerData::*points, double cost, SaveKey list);
    void AddSkillRow(int num);
    void OpenSlot(EquipData::ItemType type);
    void AddEquipRow(int num);
    void SetEquipWorn(int num, bool worn);
    void ArrangeEquipLists();
    void SetRuneWorn(int num, bool worn);
    void ArrangeRuneLists();
};

}  // namespace Quorvel::qox
