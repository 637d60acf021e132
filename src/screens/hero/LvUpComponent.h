#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// Repeats a button's click while it is held. Add it to the button's own node: `.With<LvUpComponent>()`.
class LvUpComponent final : public Component {
public:
    void Awake() override;
    void OnDisable() override { Check = false; }

    void OnPointerDown();
    void OnPointerUp() { Check = false; }

    bool Check = false;  // the button is held
    Button* LvUpB = nullptr;
    Seconds OneSec{1};
    Seconds QuarterSec{0.1};

private:
    Routine RepeatWhileHeld();
};

}  // namespace Quorvel::qox
