#pragma once

#include "app/GameInstance.h"

namespace engine {
class Window;
}

namespace app {

// Plays the game in a window, in real time, until the player quits.
void PlayInWindow(GameInstance& game);
// Its loop, in a window that is open already: input, the steps that are due, a frame, and a sleep to the
// target rate. `goesOn` runs before each turn and ends the loop by saying no.
void RunWindow(GameInstance& game, engine::Window& window, const std::function<bool()>& goesOn);

}  // namespace app
