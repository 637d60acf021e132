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

constexpr std::size_t kFrameSize = 24 + 4096;

using Change = std::function<void(const tests::TempFolder&)>;

Change InLog(const std::function<void(std::string&)>& change) {
    return [=](const tests::TempFolder& folder) {
        std::string log = folder.Read("SaveFile.bin-wal");
        change(log);
        folder.Write("SaveFile.bin-wal", log);
    };
}

Change Lose(const char* file) {
    return [=](const tests::TempFolder& folder) { fs::remove(folder.Path() / file); };
}

// The side file lost, damaged or cut, or the save lost beside it: the start goes on from the copy of the
// last start or the sound part, says so, keeps what it found, and does not make a new game the copy.
TEST(SideFileTest, ALostOrDamagedSideFileNeitherStartsANewGameNorPassesUnsaid) {
    const std::tuple<const char*, Change, const char*> kLosses[] = {
        {"lost", Lose("SaveFile.bin-wal"), "지난 접속 때보다 뒤처져 있어"},
        {"39 bytes of garbage at 100", InLog([](std::string& log) { log.replace(100, 39, 39, '\x5a'); }),
         "손상되어\n지난 접속 때의 백업으로"},
        // An odd length, which a write cut short by the kill cannot leave.
        {"half", InLog([](std::string& log) { log.resize(log.size() / 2 | 1); }),
         "손상되기 전까지의 진행으로"},
        // Of its last whole frame, whether the kill cut the next one short or not.
        {"a bit flipped in the last frame", InLog([](std::string& log) {
             log[32 + ((log.size() - 32) / kFrameSize - 1) * kFrameSize + 500] ^= 8;
         }),
         "손상되기 전까지의 진행으로"},
        {"the save lost beside it", Lose("SaveFile.bin"), "읽을 수 없어\n지난 접속 때의 백업으로"},
    };
    for (const auto& [name, change, told] : kLosses) {
        SCOPED_TRACE(name);
        const tests::TempFolder folder;
        PlayAndKill(folder);
        if (HasFatalFailure()) return;
        ASSERT_GT(fs::file_size(folder.Path() / "SaveFile.bin-wal"), 20'000u);
        change(folder);
        const std::string log = folder.Read("SaveFile.bin-wal");

        drive::Driver game(InFolder(folder));
        game.SignIn();
        EXPECT_EQ(Player().Cash, kVeteranCash);
        EXPECT_EQ(Player().TutorialProgress, kVeteranTutorial);
        EXPECT_NO_THROW(game.Expect("AnnounceTxt", told));
        EXPECT_NO_THROW(game.Expect("AnnounceTxt", "따로 보관했습니다"));
        const storage::SaveFile& file = game.Game().GetHost().saveFile;
        EXPECT_TRUE(fs::exists(file.KeptFile()));
        fs::path keptLog = file.KeptFile();
        if (keptLog.extension() != ".bin-wal") keptLog += "-wal";
        if (!log.empty()) {
            EXPECT_TRUE(folder.Read(keptLog) == log);
        }
        EXPECT_EQ(file.LoadFromGoodCopy("PlayerData").value_or(Json::object()).value("Cash", 0.0),
                  kVeteranCash);
    }
}

}  // namespace
