/*
 * Gives each engine test a fresh engine to advance by hand in steps of 1/60 s, so 60 frames make
 * one second.
 */
#pragma once

#include <gmock/gmock.h>

#include "base/Assets.h"
#include "engine/Engine.h"

namespace engine {

// An engine with an empty scene.
class EngineTest : public testing::Test {
protected:
    void Frames(int count) {
        while (count-- > 0) engine.Step(1.0 / 60);
    }
    Node& NewObject(std::string name = {}) { return engine.SceneRoot().AddChild(std::move(name)); }

    base::Assets assets;
    Engine engine{assets, 1};
};

}  // namespace engine
