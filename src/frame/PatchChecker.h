#pragma once

#include "frame/Fwd.h"

// Steps a save forward from the state that older builds left in it. Each step runs once per save; the first
// also starts a new player's tutorial.
class PatchChecker final : public Component {
public:
    // The mark of the next step to run.
    float NextVersion = 0.45f;

    // Runs the steps up to the build's version.
    void SetCheckVersion();
    void MigrateUpTo(float version);
};
