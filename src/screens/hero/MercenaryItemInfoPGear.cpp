// The four things that the item info box does to an item.

#include "screens/Collections.h"
#include "screens/hero/MercenaryGear.h"
#include "screens/hero/MercenaryItemInfoP.h"

namespace {

constexpr const char* kWearerTooLow = "용병의 레벨이 낮습니다.";

}  // namespace

// The key is looked up in the dictionary of the open tab, so both callers must have that tab
// showing.
void MercenaryItemInfoP::OnClickUpgradeItem(const std::string& itemKey) {
    const ItemKind kind = ShownKind();
    const std::optional<gear::Item> item = gear::Find(kind, itemKey);
    if (!item) return;
    // Gear may reach its wearer's level but not pass it: under a level 10 mercenary, level 9 can
    // rise to 10 and level 10 is refused. Free items follow the level of the mercenary whose popup
    // is open.
    const auto isWearerHighEnough = [this, &item] {
        const bool isHighEnough = *item->Lv < Wearer().Lv;
        if (!isHighEnough) ShowNotice(kWearerTooLow);
        return isHighEnough;
    };
    const gear::KindInfo& info = gear::InfoOf(kind);
    if (!collections::TryUpgradeGear(*item->Lv, info.points, gear::UpgradeCost(kind, itemKey), info.saveKey,
                                     isWearerHighEnough))
        return;

    GetMercenaryInfo();
    ShowItem(kind, itemKey);
    DrawSlots();
}

// Equal levels are allowed, so only an item above the mercenary's level brings the notice and
// leaves the popup as it is. An item that is gone or already worn changes no gear, but the popup
// is still redrawn.
void MercenaryItemInfoP::OnClickEquipB(int itemType, const std::string& itemKey, int itemKind) {
    const std::optional<ItemKind> kind = gear::KindOf(itemKind);
    const std::optional<gear::Item> item = kind ? gear::Find(*kind, itemKey) : std::nullopt;
    if (item && Wearer().Lv < *item->Lv) return ShowNotice(kWearerTooLow);

    // Wearing an item that is already worn would put one key into two slots.
    const gear::Slot* slot = item && !item->isWorn ? gear::SlotFor(*kind, itemType) : nullptr;
    if (slot) gear::Wear(Wearer(), *slot, itemKey);
    FinishChangeOfGear(kind.value_or(ShownKind()));
}

// The slot is found by the key, so that a wrong type can never leave an item both free and worn.
void MercenaryItemInfoP::OnClickUnEquipB(int /*itemType*/, const std::string& itemKey, int itemKind) {
    const std::optional<ItemKind> kind = gear::KindOf(itemKind);
    for (const gear::Slot& slot : gear::kSlots) {
        if (slot.kind == kind && Wearer().*slot.key == itemKey) gear::Wear(Wearer(), slot, {});
    }
    FinishChangeOfGear(kind.value_or(ShownKind()));
}

// The box closes because its buttons were offered for the state the item has just left.
void MercenaryItemInfoP::FinishChangeOfGear(ItemKind kind) {
    DrawSlots();
    SetGrid(kind);
    GetMercenaryInfo();
    equipmentInfo->node().SetActive(false);
}

void MercenaryItemInfoP::Dismantle(ItemKind kind, std::string key) {
    const std::optional<gear::Item> item = gear::Find(kind, key);
    if (!item || item->isWorn) return;

    const gear::KindInfo& info = gear::InfoOf(kind);
    // The amount has to be worked out before Remove, since Lv points into the entry. At 5 points
    // per level, a level 4 item returns 20.
    const double amount = item->pointsPerLv * *item->Lv;
    Player().*info.points += amount;
    gear::Remove(kind, key);
    Save({info.saveKey, SaveKey::PlayerData});
    RefreshGoods();
    ShowNotice(std::string(info.word) + "포인트" + ChangeMoney(amount) + "획득");
    equipmentInfo->node().SetActive(false);
    // Fills the grid again without the removed item.
    OnClickTab(kind);
}
