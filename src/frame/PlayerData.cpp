/*
 * Works out, in seconds, how long the player's waits are and what remains of them.
 */
#include "frame/PlayerData.h"

#include <algorithm>

#include "data/Tables.h"

PlayerData::PlayerData() : RebirthTimeLeft(FullRebirthWait()) {}

float PlayerData::FullRebirthWait() {
    // The table holds milliseconds: 90000 gives 90.
    return Dravik_PublicData::Float("Rebirth_Waiting_Timer") / 1000;
}

float SecondsLeft(base::DateTime finish, base::DateTime now) {
    return std::max(static_cast<float>(finish.SecondsSince(now)), 0.0f);
}
