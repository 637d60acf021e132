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

// Shows why the game cannot go on in a message window and waits until it is closed, so that a player who
// started it without a terminal sees it too. Does nothing without a display.
void ShowFault(const std::string& message);

}  // namespace app
