#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Lets a node fall through the world with mass 1. Nothing collides, and hiding the node brings it to rest.
class Body final : public Component {
public:
    static constexpr float kGravity = 9.81f;
    static constexpr float kForceSeconds = 0.02f;

    bool simulated = true;
    float gravityScale = 1;
    Vec2 velocity{0};

    void AddForce(Vec2 force) { velocity += force * kForceSeconds; }

    void Update() override;
    void OnDisable() override { velocity = Vec2{0}; }
};

}  // namespace engine
