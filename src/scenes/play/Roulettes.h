#pragma once

#include "ui/Kit.h"

namespace scenes {

// The five roulettes, one below the other, as high as they need.
kit::Element RoulettePanels();

}  // namespace scenes
