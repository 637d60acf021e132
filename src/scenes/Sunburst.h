#pragma once

#include "ui/Kit.h"

namespace scenes {

// Slowly turning rays of light, to stand behind a prize.
kit::Element Sunburst(engine::Color color);

}  // namespace scenes
