#pragma once

#include "drive/Driver.h"

// Saves to start from, for tests and benchmarks. Store them before signing in.
namespace drive {

// A player who is past the tutorial and has had today's calendar, with these fields of the record on top.
void StoreVeteran(Driver& game, const Json& player = Json::object());
// The first `count` mercenaries are hired and placed.
void StoreMercenaries(Driver& game, int count, int level = 1);
// Equipment that nobody wears: in the mercenaries' stock, and in the hero's own list.
void StoreEquipment(Driver& game, int inStock, int inHeroList);

}  // namespace drive
