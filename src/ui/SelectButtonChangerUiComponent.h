#pragma once

#include "frame/Fwd.h"

// Shows which one of a row of tabs is selected.
class SelectButtonChangerUiComponent final : public Component {
public:
    void SetButtonsImgs(Image& SelectButton);

    std::vector<Image*> Buttons;
    Sprite SelectButtonSpr = nullptr;
    Sprite UnSelectButtonSpr = nullptr;
};
