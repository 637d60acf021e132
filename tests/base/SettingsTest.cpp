/*
 * Loads the shipped settings once for plausibility, then feeds broken ones from a temporary folder
 * to check that the errors name the file and the line or key.
 */
#include "base/Settings.h"

#include <gmock/gmock.h>

#include "base/Assets.h"
#include "base/Format.h"
#include "base/TempFolder.h"

namespace base {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Settings, TheShippedFileLoads) {
    const Settings settings = Settings::Load(Assets());
    EXPECT_GE(ParseFloat(settings.version), 0.56f);
    EXPECT_EQ(settings.utcOffsetSeconds, 9 * 3600);
    EXPECT_TRUE(exists(settings.fonts.body));
    EXPECT_TRUE(exists(settings.fonts.heading));
    EXPECT_FALSE(settings.fonts.fallbacks.empty());
    for (const auto& file : settings.fonts.fallbacks) EXPECT_TRUE(exists(file)) << file;
}

TEST(Settings, ErrorsSayWhereToLook) {
    const tests::TempFolder folder;
    // Each call reads the folder anew, so one lambda serves all cases. Its first use comes before
    // any Write, while the file is still missing.
    const auto load = [&] { Settings::Load(Assets(folder.Path())); };
    EXPECT_THAT(load, ThrowsMessage<FatalError>(HasSubstr("settings.toml")));

    const std::pair<const char*, const char*> cases[] = {
        {"\nversion = ", "settings.toml:2"},
        {"version = 'new'", "settings.toml: version"},
        {"version = '1.0'\nsave_password = 5", "settings.toml: save_password"},
    };
    for (const auto& [content, message] : cases) {
        folder.Write("settings.toml", content);
        EXPECT_THAT(load, ThrowsMessage<FatalError>(HasSubstr(message)));
    }
}

}  // namespace
}  // namespace base
