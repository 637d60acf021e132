#pragma once

#include "frame/Fwd.h"

// One pooled icon in a grid of the gear popup: a piece of equipment or a rune that nobody wears.
class MercenaryEquipIcon final : public Component {
public:
    enum class ItemKind { equipment, rune };

    void OnClickIcon();

    int ItemType = 0;  // the equipment's slot or the rune's class
    ItemKind itemKind{};
    std::string ItemKey;
    int ItemNum = 0;
    Image* ItemImg = nullptr;
    Image* FrameImg = nullptr;
    Text* LvTxt = nullptr;

    // Spare: nothing uses these yet.
    Image* EmptyImg = nullptr;
};
