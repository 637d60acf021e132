#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "support/GameTest.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStoredTaps = 50;
constexpr int kCannotRun = 77;
constexpr const char* kRefused = "저장 파일을 열 수 없습니다.";
constexpr const char* kWriteFailed = "진행 상황을 저장하지 못했습니다.";
constexpr uid_t kNobody = 65534;

struct Ended {
    int status = -1;
    std::string out;
    std::string error;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), {}};
}

// Every file of the folder, as it is.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        contents[entry.path().filename()] = ReadFile(entry.path());
    }
    return contents;
}

// One run of the driver on the folder, or of the game itself if there are no commands. `makeFault` runs in
// the child before the program starts; when it cannot make the fault, the child ends with kCannotRun.
Ended Drive(const tests::TempFolder& scratch, const fs::path& data, const std::string& commands,
            const std::function<bool()>& makeFault = nullptr) {
    const fs::path in = scratch.Path() / "in", out = scratch.Path() / "out", error = scratch.Path() / "error";
    std::ofstream(in) << commands;
    const std::string dataArgument = data.string();
    const pid_t child = fork();
    if (child == 0) {
        const int input = open(in.c_str(), O_RDONLY);
        const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errors = open(error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (input < 0 || output < 0 || errors < 0 || (makeFault && !makeFault())) _exit(kCannotRun);
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        if (commands.empty()) {
            // Without a window the game tells the player on standard error.
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(DRAVIK_GAME_PROGRAM, DRAVIK_GAME_PROGRAM, "--data-dir", dataArgument.c_str(), nullptr);
        } else {
            execl(DRAVIK_DRIVE_PROGRAM, DRAVIK_DRIVE_PROGRAM, "--data-dir", dataArgument.c_str(), "--now",
                  "2027-03-10T10:00:00", nullptr);
        }
        _exit(127);
    }
    Ended ended;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (waitpid(child, &ended.status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &ended.status, 0);
            ADD_FAILURE() << "the driver did not end";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ended.out = ReadFile(out);
    ended.error = ReadFile(error);
    return ended;
}

// The folder and its files become another user's, whom AsAnotherUser then plays as; all but `kept`.
void GiveAway(const fs::path& data, const fs::path& kept = {}) {
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path() != kept) chown(entry.path().c_str(), kNobody, kNobody);
    }
    chown(data.c_str(), kNobody, kNobody);
}

bool AsAnotherUser() {
    return getuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0);
}

// A private view of the mounts in which the folder is read-only; the test's own view keeps it writable.
std::function<bool()> ReadOnlyDisk(const fs::path& folder) {
    return [path = folder.string()] {
        return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    };
}

bool LimitFileSize() {
    const rlimit limit{200 * 1024, RLIM_INFINITY};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

int StoredTaps(const tests::TempFolder& scratch, const fs::path& data) {
    const Ended ended = Drive(scratch, data, "saved PlayerData\n");
    const Json answer = Json::parse(ended.out.substr(0, ended.out.find('\n')));
    return answer.at("value").value("TotalTapCount", -1);
}

struct Fault {
    const char* name;
    std::function<std::function<bool()>(const fs::path& data)> make;
    bool isRefused;
};

// Trouble of the machine is not damage: a start that cannot reach its save is refused, says so in Korean with
// the path, and leaves every file as it was; a write that runs into a limit warns, and the game plays on.
TEST(DiskFaultTest, TroubleOfTheMachineNeverCostsTheSaveNorEndsTheGame) {
    const Fault kFaults[] = {
        {"a folder without write permission",
         [](const fs::path& data) {
             GiveAway(data);
             fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
             return AsAnotherUser;
         },
         true},
        {"a side file that cannot be read",
         [](const fs::path& data) {
             const fs::path log = data / "SaveFile.bin-wal";
             std::ofstream(log) << std::string(4096, 'x');
             fs::permissions(log, fs::perms::none);
             GiveAway(data, log);
             return AsAnotherUser;
         },
         true},
        {"a read-only disk", ReadOnlyDisk, true},
        {"another program holding the file",
         [](const fs::path& data) {
             // A lock on every byte, as a program that writes the file holds it, kept by the test process
             // while the fault lives. Its own reads of the file do not lift it.
             const auto held = std::shared_ptr<int>(new int(open((data / "SaveFile.bin").c_str(), O_RDWR)),
                                                    [](const int* file) {
                                                        close(*file);
                                                        delete file;
                                                    });
             struct flock whole {
                 .l_type = F_WRLCK, .l_whence = SEEK_SET
             };
             EXPECT_EQ(fcntl(*held, F_OFD_SETLK, &whole), 0);
             return [held] { return true; };
         },
         true},
        {"a file-size limit", [](const fs::path&) { return LimitFileSize; }, false},
    };
    std::string cannotMake;
    for (const auto& [name, make, isRefused] : kFaults) {
        SCOPED_TRACE(name);
        const tests::TempFolder root, scratch;
        fs::permissions(root.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        const fs::path data = root.Path() / "data";
        ASSERT_EQ(Drive(scratch, data,
                        fmt::format("store PlayerData {{\"TotalTapCount\":{},\"TutorialProgress\":71,"
                                    "\"LastLoginDt\":\"2027-03-10T10:00:00\"}}\nstore NextVersion 0.56\n"
                                    "signin\nclose\n",
                                    kStoredTaps))
                      .status,
                  0);
        std::function<bool()> fault = make(data);
        const auto before = Contents(data);
        // A refused start is the game's own; the one that plays is driven.
        const Ended ended = Drive(
            scratch, data,
            isRefused ? ""
                      : fmt::format("signin\nclick TouchScreenButton 100\nexpect AnnounceTxt {}\nclose\n",
                                    kWriteFailed),
            fault);
        fault = nullptr;
        if (WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == kCannotRun) {
            cannotMake +=
                fmt::format("cannot make {} here: it takes a mount namespace or a change of user. ", name);
            continue;
        }
        ASSERT_TRUE(WIFEXITED(ended.status)) << "ended by signal " << WTERMSIG(ended.status);
        if (isRefused) {
            EXPECT_EQ(WEXITSTATUS(ended.status), 1);
            EXPECT_THAT(ended.error, testing::HasSubstr(fmt::format("{}\n{}\n", kRefused,
                                                                    (data / "SaveFile.bin").string())));
            EXPECT_EQ(ended.out, "");
            EXPECT_TRUE(Contents(data) == before);
            EXPECT_EQ(StoredTaps(scratch, data), kStoredTaps);
        } else {
            // The click ends where the warning covers the field; the warning is there, and the game closes.
            EXPECT_THAT(ended.out, testing::EndsWith("{\"ok\":true}\n{\"ok\":true}\n"));
            EXPECT_GT(StoredTaps(scratch, data), kStoredTaps);
        }
    }
    if (!cannotMake.empty()) GTEST_SKIP() << cannotMake;
}

}  // namespace
