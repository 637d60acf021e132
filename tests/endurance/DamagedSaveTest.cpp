#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "drive/Prepare.h"
#include "storage/Cipher.h"
#include "storage/SaveFile.h"
#include "support/GameTest.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTapsAtStart = 10;
constexpr int kTaps = 40;

app::Options InFolder(const tests::TempFolder& folder) {
    return {.dataFolder = folder.Path(), .seed = 1, .startTime = base::DateTime(2027, 3, 10, 10)};
}

// Flips one bit of the sealed value stored under the key, in the file itself.
void FlipBitInValueOf(const fs::path& file, std::string_view password, std::string_view key) {
    std::string sealed;
    {
        storage::Cipher cipher(password);
        SQLite::Database database(file, SQLite::OPEN_READWRITE);
        SQLite::Statement row(database, "SELECT id, key, value FROM entries");
        while (sealed.empty() && row.executeStep()) {
            const std::string label = "#" + row.getColumn(0).getString();
            if (cipher.Open(row.getColumn(1).getString(), label) == key)
                sealed = row.getColumn(2).getString();
        }
    }
    std::ifstream input(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(input), {}};
    input.close();
    const std::size_t at = bytes.find(sealed.substr(0, 32));
    ASSERT_TRUE(!sealed.empty() && at != std::string::npos) << key;
    bytes[at + 20] ^= 1;
    std::ofstream(file, std::ios::binary) << bytes;
}

// The copy of the last start holds 10 taps, the save 50. One flipped bit sends back that part alone.
TEST(DamagedSaveTest, OneFlippedBitSendsBackThatPartAloneAndNamesIt) {
    const std::tuple<const char*, const char*, int> kFlips[] = {
        {"PlayerData", "지난 접속 때의 백업으로: 재화와 스테이지", kTapsAtStart},
        {"BgSoundVolume", "지난 접속 때의 백업으로: 배경음 음량", kTapsAtStart + kTaps},
        // The chest timers came after the copy was made. The last is never read back, but no less part of
        // the save.
        {"Equip_Time_Gacha", "처음 상태로: 무료 상자 시간", kTapsAtStart + kTaps},
        {"TimeChestBoxDataDic", "처음 상태로: 무료 상자 시간", kTapsAtStart + kTaps},
    };
    for (const auto& [key, told, taps] : kFlips) {
        SCOPED_TRACE(key);
        const tests::TempFolder folder;
        std::optional<drive::Driver> game(InFolder(folder));
        drive::StoreVeteran(*game, {{"TotalTapCount", kTapsAtStart}});
        game->SignIn();
        game->Click("TouchScreenButton", kTaps);
        const std::string password = game->Game().GetHost().settings.savePassword;
        game->Close();
        game.reset();
        const fs::path file = folder.Path() / "SaveFile.bin";
        ASSERT_FALSE(fs::exists(folder.Path() / "SaveFile.bin-wal"));
        FlipBitInValueOf(file, password, key);
        if (HasFatalFailure()) return;
        const std::string flipped = folder.Read("SaveFile.bin");

        game.emplace(InFolder(folder));
        game->SignIn();
        EXPECT_NO_THROW(game->Expect("AnnounceTxt", "일부를 읽을 수 없어"));
        EXPECT_NO_THROW(game->Expect("AnnounceTxt", told));
        EXPECT_EQ(Player().TotalTapCount, taps);
        const storage::SaveFile& save = game->Game().GetHost().saveFile;
        EXPECT_EQ(save.recovery(), storage::Recovery::None);
        EXPECT_TRUE(folder.Read(save.KeptFile()) == flipped);
        game->Click("CheckB");

        game->Restart();
        game->SignIn();
        EXPECT_FALSE(game->IsShown("AnnounceBoxUi"));
        EXPECT_EQ(Player().TotalTapCount, taps);
    }
}

// The draft of the copy is what a full disk at the start leaves. The next start clears it, and the copy that
// did not read is kept aside, not replaced.
TEST(DamagedSaveTest, ACopyThatDoesNotReadIsKeptAsideAndADraftLeftIsCleared) {
    const tests::TempFolder folder;
    std::optional<drive::Driver> game(InFolder(folder));
    drive::StoreVeteran(*game, {{"TotalTapCount", kTapsAtStart}});
    game->SignIn();
    game->Close();
    game.reset();
    const std::string half = folder.Read("SaveFile.bak").substr(0, 5000);
    folder.Write("SaveFile.bak", half);
    folder.Write("SaveFile.bak.new", "");

    game.emplace(InFolder(folder));
    EXPECT_FALSE(fs::exists(folder.Path() / "SaveFile.bak.new"));
    game->SignIn();
    EXPECT_TRUE(folder.Read("SaveFile.unreadable-1.bak") == half);
    const std::optional<Json> copied = game->Game().GetHost().saveFile.LoadFromGoodCopy("PlayerData");
    EXPECT_EQ(copied.value_or(Json::object()).value("TotalTapCount", 0), kTapsAtStart);
}

}  // namespace
