#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <ranges>

#include "base/Json.h"
#include "base/TempFolder.h"
#include "support/ChildProcess.h"
#include "support/LoopbackServer.h"

namespace {

// A game in a process of its own, signed in to the hosted service.
class RemoteGame final {
public:
    RemoteGame(const std::string& url, int seed, int taps)
        : process_(DRAVIK_DRIVE_PROGRAM,
                   {"--data-dir", folder_.Path(), "--service", url, "--seed", std::to_string(seed)}) {
        // A last login that lies ahead keeps the calendar shut, whatever the real date is.
        const Json player{{"TutorialProgress", 71},
                          {"CurrentStage", 1},
                          {"HighestStage", 1},
                          {"TotalTapCount", taps},
                          {"Cash", 0},
                          {"EquipPoint", 0},
                          {"LastLoginDt", "9000-01-01T00:00:00"}};
        Run("store PlayerData " + player.dump() + "\nstore NextVersion 0.56\nsignin");
    }

    void Run(std::string_view script) {
        for (const auto line : std::views::split(script, '\n')) {
            const std::string command(line.begin(), line.end());
            process_.WriteLine(command);
            const std::string answer = process_.ReadLine();
            if (Json::parse(answer)["ok"] != true) throw std::runtime_error(command + ": " + answer);
        }
    }

    // Starts again, so that the scores are recorded under the new name.
    void Rename(const std::string& nickname) {
        Run("click OptionB\nclick NickNameField");
        for (int i = 0; i < 20; ++i) Run("key backspace");
        Run("type NickNameField " + nickname + "\nclick ChangeNickB\nuntil AnnounceBoxUi\nrestart\nsignin");
    }

private:
    tests::TempFolder folder_;
    tests::ChildProcess process_;
};

class TwoPlayersTest : public testing::Test {
protected:
    void SetUp() override {
        mina.Rename("Mina");
        joon.Rename("Joon");
    }

    tests::TempFolder folder;
    std::filesystem::path database = folder.Path() / "service.db";
    std::optional<tests::LoopbackServer> server{std::in_place, database};
    RemoteGame mina{server->Url(), 1, 700};
    RemoteGame joon{server->Url(), 2, 900};
};

TEST_F(TwoPlayersTest, SeeEachOthersLinesAndPlaces) {
    for (RemoteGame* game : {&mina, &joon}) game->Run("click ChatB\nuntil ChatP 채널 입장 (Ch1)");
    mina.Run("type inputField 안녕하세요\nclick SendMessage\nuntil ChatP 안녕하세요");
    joon.Run(
        "until LastMessageTxt Mina 환생[0]:안녕하세요\ntype inputField 반가워요\nclick SendMessage\nwait 1");
    mina.Run("until ChatP 반가워요");

    for (RemoteGame* game : {&mina, &joon}) {
        game->Run(R"(click ChatP/OnClickOffAllUiP
                     click RankB
                     wait 0.5
                     click TotalTapCountB
                     expect RankUi#1/NameTxt Joon
                     expect RankUi#2/NameTxt Mina
                     expect RankUi#2/ScoreTxt 700)");
    }
    mina.Run("expect MyRankTxt 2");
    joon.Run("expect MyRankTxt 1");
}

TEST_F(TwoPlayersTest, AnOperatorsMailAndCouponEachPayExactlyOnce) {
    ASSERT_TRUE(tests::OperatorMail(database, "Mina", "CashFree", "30", "선물입니다"));
    ASSERT_TRUE(tests::OperatorCoupon(database, "OPEN", "EquipPoint", "500"));
    joon.Run("click PostB\nwait 0.5\nexpect Empty_Layer");

    // The latency lets the second press in before the first is answered.
    mina.Run(R"(click PostB
                until PostUi 선물입니다
                latency 1
                click PostUi/GetB 2
                until Empty_Layer
                latency 0
                expect RewardFrameUi 다이아
                restart
                signin
                click OptionB
                type CouponField OPEN
                latency 1
                click GetCouponItemB 2
                wait 2
                expect RewardFrameUi 장비포인트
                expect AnnounceBoxUi 없는 코드이거나 이미 사용하셨습니다
                expect-saved PlayerData/Cash 30
                expect-saved PlayerData/EquipPoint 500)");
}

TEST_F(TwoPlayersTest, UsesWhoseAnswersAreLostArePaidOnceTheServiceIsBack) {
    const std::pair<const char*, const char*> moments[] = {
        {"the game is killed meanwhile", "restart\nsignin\nwait 2"},
        {"the game plays on", "wait 12"},
    };
    int paid = 0;
    for (const auto& [name, script] : moments) {
        SCOPED_TRACE(name);
        const std::string coupon = fmt::format("OPEN{}", ++paid);
        ASSERT_TRUE(tests::OperatorMail(database, "Mina", "CashFree", "30", "선물입니다"));
        ASSERT_TRUE(tests::OperatorCoupon(database, coupon, "EquipPoint", "500"));
        mina.Run("click PostB\nuntil PostUi 선물입니다\nclick Close_Button");

        const int port = server->Port();
        server.reset();
        mina.Run("click PostB\nclick PostUi/GetB\nclick Close_Button\nclick OptionB\ntype CouponField " +
                 coupon + "\nclick GetCouponItemB\nuntil AnnounceBoxUi 연결되면");
        server.emplace(database, port);
        mina.Run(script);
        mina.Run(
            fmt::format("restart\nsignin\nwait 2\nexpect-saved PlayerData/Cash {}\n"
                        "expect-saved PlayerData/EquipPoint {}\nexpect-saved PendingClaims []",
                        30 * paid, 500 * paid));
    }
}

}  // namespace
