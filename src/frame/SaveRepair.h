#pragma once

struct PlayerData;

// A save may come from other tables or from an editor's hands. These make what was loaded safe to play with,
// and leave whatever is sound exactly as it is.
namespace saved {

void RepairPlayer(PlayerData& player);
// The play scene's collections, the hero's record and the siege weapon's.
void RepairCollections();

}  // namespace saved
