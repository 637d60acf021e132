#pragma once

#include "bot/Hands.h"
#include "bot/Party.h"

class EquipmentInfo;

namespace bot {

// The way to each screen from wherever the bot is. A screen that is already open costs no press.
class Screens final {
public:
    explicit Screens(Hands& hands) : hands_(hands) {}

    void Field();
    HeroP& HeroLevel();
    HeroP& HeroSkills();
    HeroP& HeroEquipment();
    PetP& Pets();
    ArtifactP& Artifacts();
    void Quests();
    MercenaryP& Roster();
    MercenaryItemInfoP& Mercenary(int mercenary);
    // The info box of a worn item, or of a free one as that mercenary sees it.
    EquipmentInfo& Item(const Gear& item, int mercenary);
    ChestBoxEntity& Chest(ChestKind kind, bool repeats);

    // Presses a button that no field of the panel leads to.
    void PressNamed(const Node& panel, std::string_view name);

private:
    void CloseItem();
    void Open(Button* menuButton, const Node& screen);
    MercenaryItemInfoP& GearTab(int mercenary, bool runes);

    Hands& hands_;
    std::string shownItem_;
};

}  // namespace bot
