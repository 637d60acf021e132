/*
 * Starts the game from the command line and plays it in a window. The flags fill the options, a
 * default folder is chosen if none was given, and the game is built whole before the window loop
 * gets it. Exceptions from these steps end in RunProgram, which prints them and calls the last
 * lambda to tell the player.
 */
#include <cstdlib>
#include <random>

#include "app/CommandLine.h"
#include "app/Refusals.h"
#include "app/WindowLoop.h"

namespace {

// Developer runs get a folder of their own, apart from the player's saves. With only HOME
// "/home/u" set, they use /home/u/.local/share/dravik-dev.
std::filesystem::path DefaultDataFolder(bool isDeveloper) {
    const char* name = isDeveloper ? "dravik-dev" : "dravik";
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / name;
    if (const char* home = std::getenv("HOME")) return std::filesystem::path(home) / ".local/share" / name;
    throw base::FatalError(base::Refusal::NoHome, {},
                           "neither XDG_DATA_HOME nor HOME is set; give --data-dir");
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options{.hasSound = true,
                         .seed = std::random_device()(),
                         .chatWaitSeconds = online::kRealTimeChatWaitSeconds};
    bool wantsVersion = false;
    CLI::App program("Dravik, an idle tap role-playing game.", "dravik");
    app::AddGameFlags(program, options);
    program.add_flag("--version", wantsVersion, "Print the version and exit");

    return app::RunProgram(
        program, argc, argv,
        [&] {
            // Answered before a data folder is chosen or locked, so it works beside a running
            // game. The assets' settings must still load.
            if (wantsVersion) {
                fmt::print("dravik {}\n", base::Settings::Load(base::Assets(options.assetsFolder)).version);
                return 0;
            }
            if (options.dataFolder.empty()) options.dataFolder = DefaultDataFolder(options.isDeveloper);
            app::GameInstance game(options);
            app::PlayInWindow(game);
            return 0;
        },
        [](const std::exception& error) {
            // A player who started the game from a terminal reads there what the window says.
            const std::string told = app::ToPlayer(error);
            // RunProgram has already printed error.what(), so the same text is not written twice.
            if (told != error.what()) fmt::print(stderr, "{}\n", told);
            app::ShowFault(told);
        });
}
