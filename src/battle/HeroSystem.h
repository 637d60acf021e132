#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// Resolves the player's taps. A tap pays gold and takes no hit points.
class HeroSystem final : public Component {
public:
    void OnClickTouch();
    // A slower tap that locks the button for a moment and feeds the hero's damage-per-second readout.
    Routine OnClickScreen();

    // Spare: nothing uses these yet.
    bool istouch = false;

private:
    void BeginTap();
    void FinishTap();
};

}  // namespace Quorvel::qox
