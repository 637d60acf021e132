#include "engine/motion/Figure.h"
#include "engine/render/Bitmap.h"
#include "support/GameTest.h"

namespace {

// Starting the game already refuses a table or scene that names a missing file. With the developer's flag,
// the scene holds every panel there is.
class ResourcesTest : public GameTest {
protected:
    ResourcesTest() : GameTest({.isDeveloper = true}) { base::SetLogEnabled(false); }
};

TEST_F(ResourcesTest, EveryPictureThatATableOrSceneNamesDecodesAndShowsSomething) {
    StartVeteran();
    for (const auto* models : {&Play().MonsterPrefabList, &Play().PetOriginalPrefabList}) {
        for (const Node* model : *models) model->Get<Figure>()->SetSkin("default");
    }
    for (const auto& row : Dravik_BuffCard::All()) LoadSprite(row.ImgAdress);
    for (const auto& row : Dravik_ItemBox::All()) LoadSprite(row.ImgAdress);
    for (const auto& row : Dravik_ChestBox::All()) LoadSprite(row.ImgAdress);

    for (const auto& [path, sprite] : Engine::Current().resources.Sprites()) {
        // A skin may leave a part out, such as the cape of the lowest grade.
        const bool mayBeEmpty = path.starts_with("Figures/") && path.find("/default/") == path.npos;
        EXPECT_TRUE(!Bitmap::LoadPng(sprite.file).InkBounds().IsEmpty() || mayBeEmpty) << path;
    }
}

TEST_F(ResourcesTest, EveryMercenaryWalksAndAttacksWithOneShotASecond) {
    StartVeteran();
    for (Node* mercenary : Play().MercenaryObjList) {
        Figure& figure = *mercenary->GetAllInChildren<Figure>().at(0);
        int shots = 0;
        figure.onEvent.Add([&](const std::string& name) { shots += name == "fire"; });
        figure.SetAnimation("Move");
        figure.SetAnimation("Attack");
        for (int frame = 0; frame < 120; ++frame) figure.Update();
        figure.onEvent.Clear();
        EXPECT_EQ(shots, 2);
    }
}

}  // namespace
