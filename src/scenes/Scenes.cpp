/*
 * Registers the three scenes by name with the functions that build them; Play also lists four
 * background sprites.
 */
#include "scenes/Scenes.h"

namespace scenes {

void Define(Engine& engine) {
    engine.DefineScene("Title", {BuildTitle});
    engine.DefineScene("Loading", {BuildLoading});
    engine.DefineScene("Play", {BuildPlay,
                                {"Sprites/Backgrounds/ForestSky", "Sprites/Backgrounds/ForestDrift",
                                 "Sprites/Backgrounds/ForestGround", "Sprites/Backgrounds/ForestFront"}});
}

}  // namespace scenes
