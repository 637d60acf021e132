#pragma once

#include <CLI/CLI.hpp>

#include "app/GameInstance.h"
#include "base/Log.h"

// What the programs that start the game have in common.
namespace app {

inline void AddGameFlags(CLI::App& program, Options& options) {
    program.add_option("--data-dir", options.dataFolder, "The folder of the player's files")
        ->type_name("DIR");
    program.add_option("--assets", options.assetsFolder, "The folder of tables and settings")
        ->type_name("DIR");
    CLI::Option* service =
        program.add_option("--service", options.serviceUrl, "A hosted service instead of the embedded one")
            ->type_name("URL");
    program.add_flag("--dev", options.isDeveloper, "Log, developer account and developer panel")
        ->excludes(service);
}

// Parses the flags and runs `body`. Whatever goes wrong is written to standard error, and also handed to
// `tell` if there is one.
template <class Body>
int RunProgram(CLI::App& program, int argc, char** argv, Body body,
               void (*tell)(const std::exception& error) = nullptr) {
    try {
        program.parse(argc, argv);
        return body();
    } catch (const CLI::Success& request) {
        return program.exit(request);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", program.get_name(), error.what());
        if (tell) tell(error);
        return 1;
    }
}

}  // namespace app
