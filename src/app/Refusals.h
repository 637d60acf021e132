#pragma once

#include <exception>
#include <string>

namespace app {

// What the player is told when the game cannot start: what happened, where, and what to do, in the game's
// own words. Every refused start has its words here. The designers' data faults are shown as they are.
std::string ToPlayer(const std::exception& error);

}  // namespace app
