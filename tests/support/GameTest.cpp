#include "support/GameTest.h"

#include <ranges>

#include "drive/Prepare.h"

namespace {

app::Options Completed(app::Options options, const std::filesystem::path& folder) {
    options.dataFolder = folder;
    if (!options.startTime) options.startTime = base::DateTime(2027, 3, 10, 10);
    return options;
}

}  // namespace

GameTest::GameTest(app::Options options) : game(Completed(std::move(options), folder.Path())) {}

void GameTest::Run(std::string_view script) {
    for (const auto line : std::views::split(script, '\n')) {
        const Json answer = game.Execute(std::string_view(line.begin(), line.end()));
        if (answer["ok"] != true) throw drive::Failure(answer["error"].get<std::string>());
    }
}

void GameTest::StartVeteran(const Json& player) {
    drive::StoreVeteran(game, player);
    game.SignIn();
}

void GameTest::StoreMercenaries(int count, int level) {
    drive::StoreMercenaries(game, count, level);
}
