#pragma once

#include "frame/Fwd.h"

// On a list row: stops drawing it once it has scrolled far out of sight. The row keeps its place.
class OnOffComponent final : public Component {
public:
    void OnOff();
};
