#include "drive/Prepare.h"
#include "support/GameTest.h"
#include "support/TableCopy.h"

namespace {

std::map<std::string, std::string> FilesOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        files[entry.path().lexically_relative(folder).string()].assign(std::istreambuf_iterator<char>(file),
                                                                       {});
    }
    return files;
}

// A save names rows of the tables by position. A start on tables that have lost rows that it names must not
// take anything from it: the start is refused, naming the tables, the rows and the folder, and leaves the
// folder as it was; with the rows back, all of it is back.
TEST(SavedRows, AStartOnTablesThatLackThemIsRefusedAndTheSaveKeptWhole) {
    const tests::TableCopy copy({"figures", "settings.toml"});
    const tests::TempFolder data;
    const app::Options options{.dataFolder = data.Path(),
                               .assetsFolder = copy.Folder(),
                               .startTime = base::DateTime(2027, 3, 10, 10)};
    // The last row of each, which the cut tables lack.
    std::map<std::string, int> last;
    const std::string_view keys[] = {"EquipDic", "RuneDic", "BuffCardDataList", "PetDataList",
                                     "ArtifactDataList"};
    std::map<std::string_view, Json> saved;
    {
        drive::Driver game(options);
        last = {
            {"Weapon", Dravik_Weapon::CountEntities() - 1},     {"Rune", Dravik_Rune::CountEntities() - 1},
            {"BuffCard", Dravik_BuffCard::CountEntities() - 1}, {"Pet", Dravik_Pet::CountEntities() - 1},
            {"Artifact", Dravik_Artifact::CountEntities() - 1}, {"Vip", Dravik_Vip::CountEntities() - 1}};
        drive::StoreVeteran(game, {{"VipLv", last["Vip"]}});
        game.Store("EquipDic",
                   {{"dragon", {{"Num", last["Weapon"]}, {"Lv", 7}, {"grade", 4}, {"itemType", 3}}}});
        game.Store("RuneDic", {{"stone", {{"idNum", last["Rune"]}, {"Lv", 3}}}});
        game.Store("BuffCardDataList", {{{"BuffCardNum", last["BuffCard"]}, {"Lv", 2}}});
        game.SignIn();
        // The lists by position are the game's own, one record for each row.
        PetData& pet = Play().petDataList.back();
        pet.PetLv = 4;
        pet.Piece = 9;
        pet.isBuy = PetData::IsBuy::Y;
        Play().MyArtifactDataList.back().Lv = 5;
        Save({SaveKey::PetDataList, SaveKey::ArtifactDataList});
        game.Step();
        for (const std::string_view key : keys) saved[key] = game.Saved(key);
        game.Close();
    }
    const auto files = FilesOf(data.Path());

    for (const auto& [table, row] : last) copy.CutTo(table, row);
    std::string refusal;
    try {
        app::GameInstance game(options);
        ADD_FAILURE() << "the game started on the cut tables";
    } catch (const base::FatalError& error) {
        refusal = error.what();
    }
    EXPECT_THAT(refusal, testing::HasSubstr(data.Path().string()));
    for (const auto& [table, row] : last) {
        EXPECT_THAT(refusal,
                    testing::HasSubstr(fmt::format("tables/{}.csv: the save needs row {} ", table, row)));
    }
    EXPECT_EQ(FilesOf(data.Path()), files);

    std::filesystem::copy(
        base::Assets().Folder() / "tables", copy.Folder() / "tables",
        std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    drive::Driver game(options);
    game.SignIn();
    for (const std::string_view key : keys) EXPECT_EQ(game.Saved(key), saved[key]) << key;
    EXPECT_EQ(Player().VipLv, last["Vip"]);
}

}  // namespace
