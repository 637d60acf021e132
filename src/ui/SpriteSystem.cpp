/*
 * Fills PlayUiManager's picture lists from path columns of the data tables. Each list is replaced
 * as a whole, so a repeated call does not append.
 */
#include "ui/SpriteSystem.h"

#include "frame/Game.h"

namespace {

template <class Row>
std::vector<Sprite> SpritesOf(data::Text Row::*pathColumn) {
    std::vector<Sprite> sprites;
    // Adds one entry for each row in table order, which keeps list index and row number equal.
    for (const Row& row : Row::All()) sprites.push_back(LoadSprite(row.*pathColumn));
    return sprites;
}

}  // namespace

void SpriteSystem::SetSprites() {
    PlayUiManager& ui = Ui();
    ui.EquipmentSprites = SpritesOf(&Dravik_Weapon::ImgAdress);
    ui.CashBoxSprites = SpritesOf(&Dravik_ChargeShop::ImgAdress);
    ui.SkillSprites = SpritesOf(&Dravik_Skill::ImgAdress);
    ui.RuneSprites = SpritesOf(&Dravik_Rune::ImgAdress);
    ui.ArtifactSprites = SpritesOf(&Dravik_Artifact::ImgAdress);
    ui.MercenarySprites = SpritesOf(&Dravik_Mercenary::ImgAdress);
    ui.PetSprites = SpritesOf(&Dravik_Pet::ImgAdress);
    ui.MercenarySDSprites = SpritesOf(&Dravik_Mercenary::SDImgAdress);
}
