/*
 * Gives the hero panel's rows their shared behaviour: a wearable row switches list and buttons in
 * one step, its clicks reach the panel with the item's list position, and rows are culled through
 * an OnOffComponent.
 */
#include "screens/hero/HeroRows.h"

#include "screens/hero/HeroP.h"
#include "ui/OnOffComponent.h"

namespace Quorvel::qox {

void SkillEntity::SetSkillFrame() {
    PassiveSkillImg->node().SetActive(skillType != SkillType::A);
    ActiveSkillImg->node().SetActive(skillType == SkillType::A);
}

void WearableRow::MoveTo(Node& list, bool worn) {
    node().SetParent(list);
    EquipB->node().SetActive(!worn);
    UnEquipB->node().SetActive(worn);
    UpgradeB->node().SetActive(worn);
}

void WearableRow::BindButtons(HeroP& panel, int num, Handler equip, Handler unequip, Handler upgrade) {
    const auto bind = [&](Button& button, Handler handler) {
        // Without this, a row bound twice would keep its earlier handlers.
        button.onClick.Clear();
        button.onClick.Add(panel, [&panel, handler, num] { (panel.*handler)(num); });
    };
    bind(*EquipB, equip);
    bind(*UnEquipB, unequip);
    bind(*UpgradeB, upgrade);
}

void EquipmentEntity::SetEntity() {
    onOffComponent = &node().Add<OnOffComponent>();
}

void CullRow(Node& row) {
    OnOffComponent* culler = row.Get<OnOffComponent>();
    // A row without a culler gets one here, on first use.
    if (!culler) culler = &row.Add<OnOffComponent>();
    culler->OnOff();
}

}  // namespace Quorvel::qox
