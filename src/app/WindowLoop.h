#pragma once

#include "app/GameInstance.h"

namespace app {

// Plays the game in a window, in real time, until the player quits.
void PlayInWindow(GameInstance& game);

}  // namespace app
