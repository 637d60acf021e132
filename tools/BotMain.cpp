/*
 * Lets the bot play for a span of game time or a number of rebirths and prints its chronicle as
 * JSON.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "bot/Bot.h"

int main(int argc, char** argv) {
    // A fixed start keeps a run independent of the day on which it is made.
    app::Options options{.startTime = base::DateTime(2027, 3, 10, 10)};
    double hours = 24;
    // In effect no limit, so that the hours alone end the run by default.
    int rebirths = INT_MAX;
    std::string shot;
    CLI::App program("Plays Dravik as a keen player would and prints what happened; see docs/balance.md.",
                     "dravik-bot");
    program.add_option("--data-dir", options.dataFolder, "An empty folder for the player's files")
        ->required();
    program.add_option("--assets", options.assetsFolder, "The folder of tables and settings");
    program.add_option("--seed", options.seed, "Of the game's random numbers")->capture_default_str();
    program.add_option("--hours", hours, "Of game time")->capture_default_str();
    program.add_option("--rebirths", rebirths, "Stop early, after that many");
    program.add_option("--shot", shot, "A PNG file for the last frame, also when the bot gets stuck");

    return app::RunProgram(program, argc, argv, [&] {
        drive::Driver driver(options);
        int status = 0;
        try {
            std::cout << Json(bot::Bot(driver).Run(hours * 3600, rebirths)) << std::endl;
        } catch (const drive::Failure& failure) {
            // Run has thrown before anything was printed, so standard output stays empty. The
            // picture below is still taken, and the exit status is 1.
            fmt::print(stderr, "dravik-bot: stuck after {:.0f} s: {}\n", driver.Game().GetEngine().Time(),
                       failure.what());
            status = 1;
        }
        if (!shot.empty()) driver.Shot(shot);
        driver.Close();
        return status;
    });
}
