#pragma once

#include "frame/Fwd.h"

// The moments at which the "new" badges could be worked out. None of them has a rule yet.
class IconSystem final : public Component {
public:
    void SetTotalNewIcon() {}
    void CheckHeroPNewIcon() {}
    void CheckEquipNewIcon(double /*CurrentEquipTapDmg*/, double /*NewItemTapDmg*/, Node* /*newIcon*/) {}
    void CheckPointNewIcon(double /*myPoint*/, double /*NeedPoint*/, Node* /*NewIcon*/) {}
    void CheckMercenaryPNewIcon(int /*mercenaryIndexNum*/) {}
    void CheckPetPNewIcon(int /*petIndexNum*/) {}
    void CheckArtifactPNewIcon() {}
    void CheckQuestPNewIcon() {}
    void CheckShopPNewIcon() {}
};
