/*
 * Gives a pet its fixed starting figures and adds the sprite renderer that draws it.
 */
#include "battle/SpareFigures.h"

void PetStatusComponent::SetComponent() {
    StartPos = {0, -1500};
    PetSpriteRenderer = &node().Add<SpriteRenderer>();
    PetSpriteRenderer->sprite = LoadSprite("Sprites/03.Pet/01");
    node().sortingOrder = -15;
    Lv = 1;
    GetCoin = 1;
    TouchGetCoin = 2;
    AddDpsRate = 1.5e10;
}
