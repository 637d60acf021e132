#include <fstream>

#include "engine/motion/Figure.h"
#include "engine/render/Bitmap.h"
#include "support/GameTest.h"
#include "support/TableCopy.h"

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

std::string FaultsOfStart(const tests::TableCopy& copy) {
    const tests::TempFolder data;
    try {
        app::GameInstance game({.dataFolder = data.Path(), .assetsFolder = copy.Folder()});
        return {};
    } catch (const base::FatalError& error) {
        return error.what();
    }
}

// A picture or sound that the game could not decode when it first meets it must be refused when the game
// starts, with the tables' faults and by the file's name: a cell that names it, or the file alone where the
// game shows it of its own. A file of the assets folder stands in for the rendered one of its name.
TEST(DamagedFiles, AreRefusedAtTheStartByName) {
    const base::Assets built;
    const auto bytesOf = [&](const std::string& name) { return built.Read(name); };
    const std::string chest = "Sprites/Chests/Mercenary_Free.png";
    const std::string background = "Sprites/Backgrounds/VolcanoSky.png";
    const std::string row = "Sprites/Ui/Row.png";
    const std::string tap = "Sounds/tap_beep_1.wav";
    const std::string beep = "Sounds/tap_beep_2.wav";
    const struct {
        std::string file;
        std::string bytes;
        std::string fault;
    } cases[] = {
        // Empty, cut short, another format under the name, and a sound that is not one. A sound cut within
        // its samples plays what there is, as the mixer reads it.
        {chest, "",
         "tables/ChestBox.csv:18: ImgAdress: the picture \"Sprites/Chests/Mercenary_Free\" cannot be "
         "decoded (the assets folder's file): the file is empty"},
        {background, bytesOf(background).substr(0, 5000),
         "Sprites/Backgrounds/VolcanoSky.png: the picture cannot be decoded (the assets folder's file): "},
        {row, bytesOf(tap),
         "Sprites/Ui/Row.png: the picture cannot be decoded (the assets folder's file): Not a PNG file"},
        {tap, bytesOf(tap).substr(0, 30),
         "tables/Sound.csv:6: SoundAdress: the sound \"Sounds/tap_beep_1\" cannot be decoded (the assets "
         "folder's "
         "file): "},
        {beep, bytesOf(chest),
         "tables/Sound.csv:7: SoundAdress: the sound \"Sounds/tap_beep_2\" cannot be decoded (the assets "
         "folder's "
         "file): it is not a WAVE file"},
    };
    const auto put = [](const tests::TableCopy& copy, const std::string& file, const std::string& bytes) {
        const std::filesystem::path path = copy.Folder() / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    };
    const tests::TableCopy all({"figures", "settings.toml"});
    for (const auto& [file, bytes, fault] : cases) {
        const tests::TableCopy one({"figures", "settings.toml"});
        put(one, file, bytes);
        put(all, file, bytes);
        EXPECT_THAT(FaultsOfStart(one), testing::HasSubstr(fault)) << file;
    }
    // The chest's picture is named by five cells.
    const std::string together = FaultsOfStart(all);
    EXPECT_THAT(together, testing::StartsWith("The design data has 9 faults:"));
    for (const auto& [file, bytes, fault] : cases) EXPECT_THAT(together, testing::HasSubstr(fault));
}

// Each path must lead to what the play scene makes of it, and the numbers need a suffix for every power of
// 1000 they reach. The game must refuse such tables when it starts, naming the cell, and all at once.
TEST(BadTables, AreRefusedAtTheStartByTheirCells) {
    const struct {
        std::string table;
        int line;
        std::string column, value;
        std::string fault;
    } cases[] = {
        {"Weapon", 3, "ImgAdress", "Sounds/tap_beep_1", "there is no sprite \"Sounds/tap_beep_1\""},
        {"Mercenary", 3, "SDImgAdress", "Prefabs/Archer", "there is no sprite \"Prefabs/Archer\""},
        {"ChestBox", 4, "ImgAdress", "Sprites/Chests", "there is no sprite \"Sprites/Chests\""},
        {"SkillEffectMaker", 2, "PrefabName", "Prefabs/01.Effect/TouchEffect",
         "there is no sprite \"Prefabs/01.Effect/TouchEffect\""},
        {"Sound", 4, "SoundAdress", "Sprites/Title/Logo", "there is no audio clip \"Sprites/Title/Logo\""},
        {"Monster", 2, "ImgAdress", "Sprites/Pets/Chick",
         "there is no object template or figure \"Sprites/Pets/Chick\""},
        {"Monster", 3, "ImgAdress", "Prefabs/Archer", "figure Archer has no skin \"default\""},
        {"Pet", 2, "PetPrefabAddress", "Sounds/coin_get_beep",
         "there is no object template or figure \"Sounds/coin_get_beep\""},
        {"Mercenary", 4, "Job", "Knight", "there is no object template or figure \"Prefabs/Knight\""},
        {"Mercenary", 5, "SpineSkinString", "Q", "figure Pladin has no skin \"Q\""},
    };
    const std::string shortSuffixes = "tables/NumString.csv: NumString: 3 rows";
    const tests::TableCopy all({"figures", "settings.toml"});
    for (const auto& [table, line, column, value, fault] : cases) {
        const tests::TableCopy one({"figures", "settings.toml"});
        one.SetCell(table, line, column, value);
        all.SetCell(table, line, column, value);
        const std::string place = fmt::format("tables/{}.csv:{}: {}: ", table, line, column);
        EXPECT_THAT(FaultsOfStart(one), testing::EndsWith("1 fault:\n" + place + fault))
            << table << ", " << column;
    }
    const tests::TableCopy one({"figures", "settings.toml"});
    one.CutTo("NumString", 3);
    EXPECT_THAT(FaultsOfStart(one), testing::HasSubstr(shortSuffixes));

    all.CutTo("NumString", 3);
    const std::string faults = FaultsOfStart(all);
    EXPECT_THAT(faults,
                testing::StartsWith(fmt::format("The design data has {} faults:", std::size(cases) + 1)));
    for (const auto& [table, line, column, value, fault] : cases) {
        EXPECT_THAT(faults,
                    testing::HasSubstr(fmt::format("tables/{}.csv:{}: {}: {}", table, line, column, fault)));
    }
    EXPECT_THAT(faults, testing::HasSubstr(shortSuffixes));
}

}  // namespace
