#include "support/GameTest.h"

#include <ranges>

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
    Json record{{"TutorialProgress", 71},
                {"CurrentStage", 1},
                {"HighestStage", 1},
                {"LastLoginDt", game.Game().Now()}};
    record.update(player);
    game.Store("PlayerData", record);
    game.Store("NextVersion", 0.56);
    game.SignIn();
}

void GameTest::StoreMercenaries(int count, int level) {
    Json list = Json::array();
    for (int i = 0; i < Dravik_Mercenary::CountEntities(); ++i) {
        const int no = i < count ? 0 : 1;
        list.push_back({{"MercenaryNum", i}, {"Lv", i < count ? level : 1}, {"isBuy", no}, {"isEquip", no}});
    }
    game.Store("MercenaryDataList", list);
}
