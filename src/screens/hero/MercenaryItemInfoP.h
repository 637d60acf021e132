#pragma once

#include "battle/BattleRecords.h"
#include "screens/hero/MercenaryEquipIcon.h"

// One gear slot, or the picture in the item info box.
class ItemInfoComponent final : public Component {
public:
    // Draws the item of that key; an empty key draws an empty slot.
    void Show(MercenaryEquipIcon::ItemKind kind, const std::string& key);

    Image* Data_Icon_Image = nullptr;
    Image* Data_Frame_Image = nullptr;
    Text* Data_Level_Text = nullptr;
    Image* Data_Empty_Image = nullptr;
    std::string itemkey;
};

// The item info box. Its buttons get new actions whenever an icon or a slot opens it.
class EquipmentInfo final : public Component {
public:
    Text* ItemNameTxt = nullptr;
    Text* DpsTxt = nullptr;
    Text* LvUpCostTxt = nullptr;
    Image* LvUpCostImg = nullptr;
    Text* DPSCompareTxt = nullptr;
    Button* LvUpB = nullptr;
    Button* EquipB = nullptr;
    Button* DivideB = nullptr;
    Button* UnEquipB = nullptr;
    ItemInfoComponent* EquipSlot = nullptr;
    ItemInfoComponent* RuneSlot = nullptr;
};

// The gear popup of one mercenary: its level, its five slots, and the grids of the gear that nobody wears.
// An item is either free, or marked worn and named by exactly one slot of one mercenary. It lies over the
// roster as a part of it, and closes whenever the roster does.
class MercenaryItemInfoP final : public Component {
public:
    using ItemKind = MercenaryEquipIcon::ItemKind;

    void Update() override;
    void OnDisable() override;

    void Open(int mercenaryNum);
    void GetMercenaryInfo();
    void OnClickMercenaryLvUp();
    void OnClickXB();

    void SetFirstOpenInventory() { ShowTab(ItemKind::equipment); }
    void OnClickEquipmentListB() { OnClickTab(ItemKind::equipment); }
    void OnClickRuneListB() { OnClickTab(ItemKind::rune); }
    void SetEquipGrid() { SetGrid(ItemKind::equipment); }
    void SetRuneGrid() { SetGrid(ItemKind::rune); }
    void SetItemCountTxt() { SetCountTxt(ItemKind::equipment); }
    void SetRuneCountTxt() { SetCountTxt(ItemKind::rune); }

    void OnClickWeaponEquipSlot() { OnClickSlot(*WeaponEquipSlot); }
    void OnClickArmorEquipSlot() { OnClickSlot(*ArmorEquipSlot); }
    void OnClickHelmetEquipslot() { OnClickSlot(*HelmetEquipSlot); }
    void OnClickGloveEquipslot() { OnClickSlot(*GloveEquipSlot); }
    void OnClickRuneEquipSlot() { OnClickSlot(*RuneEquipSlot); }
    void ShowFreeItem(const MercenaryEquipIcon& icon);
    // `isEquip` tells equipment from a rune. The number and the level are read from the item itself.
    void GetEquipmentInfo(int itemNum, int itemLv, const std::string& itemKey, bool isEquip);
    // Also colours DPSCompareTxt.
    std::string CompareEquipmentDmgString(int itemKind, int ItemType, double selectedItem,
                                          double EquipedItem);
    void OnClickXEquipmentInfo();

    void OnClickUpgradeItem(const std::string& itemKey);
    void OnClickEquipB(int itemType, const std::string& itemKey, int itemKind);
    void OnClickUnEquipB(int itemType, const std::string& itemKey, int itemKind);
    void OnClickDivideEquipB(const std::string& key) { Dismantle(ItemKind::equipment, key); }
    void OnClickDivideRuneB(const std::string& key) { Dismantle(ItemKind::rune, key); }

    EquipmentInfo* equipmentInfo = nullptr;
    int MercenaryIndex = 0;
    Image* MercenaryImg = nullptr;
    ItemInfoComponent* WeaponEquipSlot = nullptr;
    ItemInfoComponent* ArmorEquipSlot = nullptr;
    ItemInfoComponent* HelmetEquipSlot = nullptr;
    ItemInfoComponent* GloveEquipSlot = nullptr;
    ItemInfoComponent* RuneEquipSlot = nullptr;
    Text* MercenaryNameTxt = nullptr;
    Text* MercenaryLvTxt = nullptr;
    Text* MercenaryDpsTxt = nullptr;
    Text* MercenaryJobTxt = nullptr;
    Text* MercenaryLvUpCostTxt = nullptr;
    Text* MercenaryLvUpPointTxt = nullptr;
    Button* MercenaryLvUpB = nullptr;
    Text* TotalItemCountTxt = nullptr;
    Node* EquipGrid = nullptr;
    Node* RuneGrid = nullptr;
    Node* EquipRectObj = nullptr;
    Node* RuneRectObj = nullptr;
    Node* NoFreeGearNote = nullptr;
    Sprite SelectedSpr = nullptr;
    Sprite UnSelectedSpr = nullptr;
    Image* EquipButtonImg = nullptr;
    Image* RuneButtonImg = nullptr;

    // Spare: nothing uses these yet.
    enum class CurrentItemList { Equip, Rune } currentItemList{};
    Node* CurrentSelectMercenaryEquipIcon = nullptr;

private:
    MercenaryData& Wearer() const;
    ItemKind ShownKind() const;
    void DrawSlots();
    void OnClickTab(ItemKind kind);
    void ShowTab(ItemKind kind);
    void SetGrid(ItemKind kind);
    void FillGrid(ItemKind kind);
    void SetCountTxt(ItemKind kind);
    void OnClickSlot(const ItemInfoComponent& slot);
    void ShowItem(ItemKind kind, const std::string& key);
    void FinishChangeOfGear(ItemKind kind);
    void Dismantle(ItemKind kind, std::string key);

    std::size_t countedItems_ = 0;
};

// Widget holders without behaviour, for other layouts of a slot.
class MercenaryEquipSlotIconComponent final : public Component {};

class MercenaryEquipItemComponent final : public Component {
public:
    Image* ItemImg = nullptr;
    Image* FrameImg = nullptr;
    Text* LvTxt = nullptr;
};

class MercenaryEquipRuneComponent final : public Component {
public:
    Image* RuneImage = nullptr;
    Text* LvTxt = nullptr;
};
