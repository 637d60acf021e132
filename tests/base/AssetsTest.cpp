/*
 * Checks that a failed lookup throws an error whose kind, path and text all point to the exact
 * place searched.
 */
#include <gtest/gtest.h>

#include "base/Assets.h"

namespace {

namespace fs = std::filesystem;

// A rendered file is missing from where the build puts it, whatever its source is called.
TEST(AssetsTest, AMissingFileIsNamedWhereTheGameLookedForIt) {
    const base::Assets assets;
    // Two steps up from a file that does exist lead to the folder of rendered sprites, so the test
    // need not know where the build puts it.
    const fs::path rendered = assets.Require("Sprites/Equipment/Axe_N.png").parent_path().parent_path();
    const struct {
        const char* name;
        fs::path sought;
    } cases[] = {
        {"Sprites/Equipment/Nothing.png", rendered / "Equipment/Nothing.png"},
        {"tables/Nothing.csv", assets.Folder() / "tables/Nothing.csv"},
        {"nothing.toml", assets.Folder() / "nothing.toml"},
    };
    for (const auto& [name, sought] : cases) {
        try {
            assets.Require(name);
            // Reached only when Require returns, as a throw skips it.
            ADD_FAILURE() << name << " was found";
        } catch (const base::FatalError& error) {
            EXPECT_EQ(error.refusal, base::Refusal::MissingFile) << name;
            EXPECT_EQ(error.path, sought) << name;
            EXPECT_NE(std::string(error.what()).find(sought.string()), std::string::npos) << error.what();
        }
    }
}

}  // namespace
