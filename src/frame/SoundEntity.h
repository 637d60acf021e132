#pragma once

#include "frame/Fwd.h"

// Ties the slider on its node to one of the two volumes.
class SoundEntity final : public Component {
public:
    enum class SoundKind { Bg, Efx };

    Slider* SoundSlider = nullptr;
    SoundKind soundKind{};

    void SetEntity();
    void OnValueChanged();
};
