#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <map>

#include "drive/Prepare.h"
#include "frame/PlayNanooManager.h"
#include "online/service/Database.h"
#include "screens/menus/OptionP.h"
#include "support/ChildProcess.h"
#include "support/GameTest.h"

namespace {

namespace fs = std::filesystem;

using RestartTest = GameTest;

using Contents = std::map<std::string, std::string>;

// Every file under the folder, by its path there, with its bytes.
Contents Read(const fs::path& folder) {
    Contents contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string& bytes = contents[fs::relative(entry.path(), folder).string()];
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), {});
    }
    return contents;
}

// The files that one has and the other has not, or holds otherwise.
std::vector<std::string> Changed(const Contents& before, const Contents& after) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : before) {
        if (!after.contains(name))
            names.push_back(name + " is gone");
        else if (after.at(name) != bytes)
            names.push_back(name + " differs");
    }
    for (const auto& [name, bytes] : after) {
        if (!before.contains(name)) names.push_back(name + " is new");
    }
    return names;
}

// What a SIGKILL leaves at this moment, from a copy of this very process.
Contents AsAKillLeaves(const fs::path& folder) {
    const pid_t copy = fork();
    if (copy == 0) raise(SIGKILL);
    const int status = tests::AwaitExit(copy);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return Read(folder);
}

void ChangeNickname(drive::Driver& game, const std::string& nickname) {
    game.Click("OptionB");
    Ui().optionP->NickNameField->SetText(nickname);
    game.Click("ChangeNickB");
}

// Mid-game, with a commit in the log, a rename on its way and a value staged: the kill writes none of it.
TEST(KilledRunTest, LeavesTheDataFolderByteForByteAsSigkillDoes) {
    const tests::TempFolder folder;
    std::optional<drive::Driver> game(
        app::Options{.dataFolder = folder.Path(), .startTime = base::DateTime(2027, 3, 10, 10)});
    drive::StoreVeteran(*game);
    game->SignIn();
    game->Click("TouchScreenButton", 20);
    game->Game().GetHost().services.SetLatency(5);
    ChangeNickname(*game, "새이름");
    game->Game().GetHost().saveFile.Save("Unheard", 1);
    ASSERT_TRUE(fs::exists(folder.Path() / "SaveFile.bin-wal"));

    const auto killed = AsAKillLeaves(folder.Path());
    game->Game().Kill();
    game.reset();
    EXPECT_THAT(Changed(killed, Read(folder.Path())), testing::IsEmpty());

    game.emplace(app::Options{.dataFolder = folder.Path(), .startTime = base::DateTime(2027, 3, 10, 11)});
    game->SignIn();
    EXPECT_EQ(game->Game().GetHost().saveFile.recovery(), storage::Recovery::None);
    EXPECT_EQ(Player().TotalTapCount, 20);
    EXPECT_EQ(game->Saved("Unheard"), Json());
}

// A request still out dies with a killed game; a closed window's process sends it before it ends.
TEST_F(RestartTest, ARequestStillOutIsSentOnlyAfterAClose) {
    StartVeteran();
    for (const auto& [ending, isSent] : {std::pair{"restart", false}, {"close\nrestart", true}}) {
        SCOPED_TRACE(ending);
        const std::string nickname = fmt::format("이름{}", isSent);
        Run("latency 5");
        ChangeNickname(game, nickname);
        Run(ending);
        online::Database service(game.Game().GetHost().dataFolder / "Service.db");
        EXPECT_EQ(service.FindUsers(nickname).size(), isSent ? 1u : 0u);
        game.SignIn();
    }
}

}  // namespace
