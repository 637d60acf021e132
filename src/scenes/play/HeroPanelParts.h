#pragma once

#include "scenes/Scenes.h"
#include "ui/Kit.h"

// The pieces that BuildHeroPanel puts together.
namespace scenes {

void DefineHeroRows(Engine& engine);
kit::Element HeroLevelTab(HeroP& hero);
kit::Element DismantleDialog();

}  // namespace scenes
