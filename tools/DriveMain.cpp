/*
 * Reads commands from standard input and answers each with a line of JSON until the input ends.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "drive/Driver.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string now;
    CLI::App program("Plays Dravik without a window, by one command a line; see docs/driver.md.",
                     "dravik-drive");
    app::AddGameFlags(program, options);
    program.get_option("--data-dir")->required();
    program.add_option("--seed", options.seed, "Of the game's random numbers")->capture_default_str();
    program.add_option("--now", now, "Where the embedded service's clock starts: 2027-03-10T10:00:00");

    return app::RunProgram(program, argc, argv, [&] {
        // The settings are read before the driver exists because the start time depends on them:
        // without --now, an offset of 3600 starts the clock an hour ahead of UTC.
        const int utcOffset = base::Settings::Load(base::Assets(options.assetsFolder)).utcOffsetSeconds;
        options.startTime =
            now.empty() ? base::DateTime::UtcNow().AddSeconds(utcOffset) : base::DateTime::Parse(now);
        if (!options.startTime) throw base::FatalError("--now: " + now + " is no date and time");

        drive::Driver driver(options);
        bool allOk = true;
        for (std::string line; std::getline(std::cin, line);) {
            const Json answer = driver.Execute(line);
            // A failed command does not stop the loop but makes the exit status 1.
            allOk &= answer["ok"].get<bool>();
            // Invalid UTF-8 is replaced, as dump would otherwise throw. The flush hands over each
            // answer at once.
            std::cout << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
        }
        driver.Close();
        return allOk ? 0 : 1;
    });
}
