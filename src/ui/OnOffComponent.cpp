/*
 * Culls the node while its world height is outside -11 to 5.5.
 */
#include "ui/OnOffComponent.h"

void OnOffComponent::OnOff() {
    constexpr float kTop = 5.5f;
    constexpr float kBottom = -11;
    const float y = node().WorldPosition().y;
    node().culled = y > kTop || y < kBottom;
}
