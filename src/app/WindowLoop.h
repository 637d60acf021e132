#pragma once

#include "app/GameInstance.h"

namespace app {

// Plays the game in a window, in real time, until the player quits.
void PlayInWindow(GameInstance& game);

// Shows why the game cannot go on in a message window and waits until it is closed, so that a player who
// started it without a terminal sees it too. Does nothing without a display.
void ShowFault(const std::string& message);

}  // namespace app
