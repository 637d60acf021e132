#include "scenes/Scenes.h"

namespace scenes {

void BuildDeveloperPanel(const PlayLayers&) {}

}  // namespace scenes
