/*
 * Moves a body by gravity each frame, updating the velocity before the position uses it.
 */
#include "engine/motion/Body.h"

#include "engine/Engine.h"

namespace engine {

void Body::Update() {
    if (!simulated) return;
    velocity.y -= kGravity * gravityScale * DeltaTime();
    node().SetWorldPosition(node().WorldPosition() + velocity * DeltaTime());
}

}  // namespace engine
