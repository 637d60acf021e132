#pragma once

#include "frame/Fwd.h"

// Looks up the picture of every catalogue row once, so that panels can show an item by its row number.
class SpriteSystem final : public Component {
public:
    void SetSprites();
};
