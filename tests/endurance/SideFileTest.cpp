#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <thread>

#include "drive/Prepare.h"
#include "storage/SaveFile.h"
#include "support/ChildProcess.h"
#include "support/GameTest.h"

namespace {

namespace fs = std::filesystem;

constexpr float kVeteranCash = 100'000;
constexpr int kVeteranTutorial = 71;

app::Options InFolder(const tests::TempFolder& folder) {
    return {.dataFolder = folder.Path(), .seed = 1, .startTime = base::DateTime(2027, 3, 10, 10)};
}

// The first start of a veteran who taps until the game is killed, which leaves all of it in the side file.
void PlayAndKill(const tests::TempFolder& folder) {
    void* memory =
        mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto& isPlaying = *new (memory) std::atomic<bool>(false);
    const pid_t child = fork();
    if (child == 0) {
        try {
            drive::Driver game(InFolder(folder));
            drive::StoreVeteran(game, {{"Cash", kVeteranCash}});
            game.SignIn();
            isPlaying = true;
            for (;;) game.Click("TouchScreenButton");
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}\n", error.what());
        }
        _exit(1);
    }
    ASSERT_TRUE(tests::AwaitChild(child, [&] { return isPlaying.load(); }))
        << "the game did not start playing";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(child, SIGKILL);
    const int status = tests::AwaitExit(child);
    munmap(memory, sizeof(std::atomic<bool>));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

void Change(const fs::path& file, const std::function<void(std::string&)>& change) {
    std::ifstream input(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(input), {}};
    input.close();
    change(bytes);
    std::ofstream(file, std::ios::binary) << bytes;
}

// The side file lost, damaged or cut: the start goes on from the copy of the last start or the sound part,
// says so, keeps what it found, and does not make a new game the copy.
TEST(SideFileTest, ALostOrDamagedSideFileNeitherStartsANewGameNorPassesUnsaid) {
    const std::tuple<const char*, std::function<void(std::string&)>, const char*> kLosses[] = {
        {"lost", nullptr, "지난 접속 때보다 뒤처져 있어"},
        {"39 bytes of garbage at 100", [](std::string& log) { log.replace(100, 39, 39, '\x5a'); },
         "손상되어\n지난 접속 때의 백업으로"},
        // An odd length, which a write cut short by the kill cannot leave.
        {"half", [](std::string& log) { log.resize(log.size() / 2 | 1); }, "손상되기 전까지의 진행으로"},
    };
    for (const auto& [name, change, told] : kLosses) {
        SCOPED_TRACE(name);
        const tests::TempFolder folder;
        PlayAndKill(folder);
        if (HasFatalFailure()) return;
        const fs::path log = folder.Path() / "SaveFile.bin-wal";
        ASSERT_GT(fs::file_size(log), 20'000u);
        if (change) {
            Change(log, change);
        } else {
            fs::remove(log);
        }

        drive::Driver game(InFolder(folder));
        game.SignIn();
        EXPECT_EQ(Player().Cash, kVeteranCash);
        EXPECT_EQ(Player().TutorialProgress, kVeteranTutorial);
        EXPECT_NO_THROW(game.Expect("AnnounceTxt", told));
        EXPECT_NO_THROW(game.Expect("AnnounceTxt", "따로 보관했습니다"));
        const storage::SaveFile& file = game.Game().GetHost().saveFile;
        EXPECT_TRUE(fs::exists(file.KeptFile()));
        EXPECT_EQ(file.LoadFromGoodCopy("PlayerData").value_or(Json::object()).value("Cash", 0.0),
                  kVeteranCash);
    }
}

}  // namespace
