/*
 * Declares the panel that the roster rows report to: the buttons of a MyMercenaryEntity call
 * OnClickMercenaryBuyB and OnClickMercenaryInventory with the row's own MercenaryNum. That one
 * number carries a click from the row to the mercenary's record and back to the row that has to be
 * redrawn. The widget pointers start out null, so they have to be filled in before a method that
 * draws on them runs.
 */
#pragma once

#include "screens/hero/MyMercenaryEntity.h"
#include "ui/UILinkBase.h"

// A forward declaration is enough, since this header takes the component by reference only. It
// stays outside the namespace, because inside it would declare a different type.
class ItemInfoComponent;

namespace Quorvel::qox {

// The mercenary panel: the roster in its two tabs, hiring and levelling, and the siege weapon. A
// mercenary's number is its position in the table, in MercenaryDataList and in MercenaryEntityList.
class MercenaryP final : public UILinkBase {
public:
    UI_LINK_ENUM(GetEnumButton, EButton, Data_Close_Button);

    void SetMercenaryUIList();
    void OnClickEquipListB();
    void OnClickUnEquipListB();
    void SetMercenaryCountTxtInfo(const std::string& Getstring, const std::string& ungetString);
    void SetMercenaryInfoTxt(int num);
    void SetMercenaryButtonState(int num);
    void SetMoveTopMergeableMercenary(int mercenaryIndex);
    void SetMercenaryHide(int mercenaryIndexNum);
    void MercenaryUiButtonChanger(Node& OnObj, int num);
    void SetVerticals();

    // Both BuyB and NotYetB of a row lead here, so a call does not mean that the mercenary can be
    // hired yet.
    void OnClickMercenaryBuyB(int num);
    void OnClickMercenaryUpgradeB(int num);
    void OnClickMercenaryEquipB(int num);
    void OnClickMercenaryUnEquipB(int num);
    void OnClickMercenarySkillUpgradeB(int num);

    void SetSiegeWeaponinfoTxt();
    void OnClickUpgradeSiegeWeapon();

    void OnClickMercenaryInventory(int num);
    void SetEquipInfo(const std::string& key, ItemInfoComponent& component);
    void SetEquipRuneInfo(const std::string& key, ItemInfoComponent& component);

    Node* MainMercenaryBNewIcon = nullptr;
    Node* SiegeWeaponUpBNewIcon = nullptr;
    Text* SigeWeaponNameTxt = nullptr;
    Text* SiegeWeaponDpsTxt = nullptr;
    Text* SiegeWeaponCoinTxt = nullptr;
    Text* SiegeWeaponSlotInfoTxt = nullptr;
    Text* SiegeWeaponButtonLvInfoTxt = nullptr;
    Text* SiegeWeaponLvUpNeedCoinTxt = nullptr;
    std::vector<MyMercenaryEntity*> MercenaryEntityList;
    Node* MercenaryPanel = nullptr;
    ScrollView* MercenaryScrollView = nullptr;
    Node* EquipMercenaryTr = nullptr;
    Text* EquipListTxt = nullptr;
    Button* EquipListB = nullptr;
    Button* NotEquipListB = nullptr;
    Text* GetMercenaryTxt = nullptr;
    Text* UnGetMercenaryTxt = nullptr;
    Node* NoneHiredNote = nullptr;
    Node* AllHiredNote = nullptr;

    // Spare: nothing uses these yet.
    Node* MercenaryGrid = nullptr;

private:
    void BuildRows();
    void ShowTab(bool hired);
    void Deploy(int num);
};

}  // namespace Quorvel::qox
