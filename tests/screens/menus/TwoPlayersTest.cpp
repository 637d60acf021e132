#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <poll.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <optional>
#include <ranges>
#include <thread>

#include "base/Json.h"
#include "base/TempFolder.h"
#include "online/Requests.h"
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

    // The last command's answer.
    Json Run(std::string_view script) {
        Json answer;
        for (const auto line : std::views::split(script, '\n')) {
            const std::string command(line.begin(), line.end());
            process_.WriteLine(command);
            answer = Json::parse(process_.ReadLine());
            if (answer["ok"] != true) throw std::runtime_error(command + ": " + answer.dump());
        }
        return answer;
    }

    // How many of the chat's lines hold the text.
    int ChatLinesWith(std::string_view text) {
        int count = 0;
        const Json tree = Run("tree");
        for (const Json& widget : tree["widgets"]) {
            const std::string path = widget.value("path", "");
            const std::string shown = widget.value("text", "");
            count += path.find("/ChatP/") != std::string::npos && shown.find(text) != std::string::npos;
        }
        return count;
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

// Stands between a game and the service, and while it cuts, closes the connection where the service's
// answer would pass: the service has done what it was asked, and the game never hears of it.
class Cutter final {
public:
    explicit Cutter(int port) : port_(port), listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        listen(listener_, SOMAXCONN);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        url_ = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
        acceptor_ = std::jthread([this](const std::stop_token& stop) {
            for (pollfd wait{listener_, POLLIN, 0}; !stop.stop_requested();) {
                if (poll(&wait, 1, 50) <= 0) continue;
                const int game = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (game >= 0)
                    pipes_.emplace_back([this, game](const std::stop_token& end) { Pass(game, end); });
            }
        });
    }
    ~Cutter() {
        acceptor_ = {};
        pipes_.clear();
        close(listener_);
    }

    const std::string& Url() const { return url_; }

    std::atomic<bool> isCutting = false;

private:
    void Pass(int game, const std::stop_token& stop) {
        const int service = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address{AF_INET, htons(port_), {htonl(INADDR_LOOPBACK)}};
        bool isOpen = connect(service, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        pollfd ends[] = {{game, POLLIN, 0}, {service, POLLIN, 0}};
        char bytes[16 << 10];
        while (isOpen && !stop.stop_requested()) {
            if (poll(ends, 2, 50) <= 0) continue;
            for (int from = 0; from < 2 && isOpen; ++from) {
                if (!(ends[from].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t size = recv(ends[from].fd, bytes, sizeof bytes, 0);
                isOpen = size > 0 && !(from == 1 && isCutting) &&
                         send(ends[1 - from].fd, bytes, size, MSG_NOSIGNAL) == size;
            }
        }
        close(game);
        close(service);
    }

    int port_;
    int listener_;
    std::string url_;
    std::vector<std::jthread> pipes_;
    std::jthread acceptor_;
};

class TwoPlayersTest : public testing::Test {
protected:
    void SetUp() override {
        mina.Rename("Mina");
        joon.Rename("Joon");
    }

    tests::TempFolder folder;
    std::filesystem::path database = folder.Path() / "service.db";
    // The games' time runs faster than a player's, and so would go past the service's rates.
    void Serve(int port) { server.emplace(database, port, kUnlimited); }

    const std::vector<std::string> kUnlimited{"--address-rate",          "0", "--account-rate", "0",
                                              "--new-accounts-per-hour", "0"};
    std::optional<tests::LoopbackServer> server{std::in_place, database, 0, kUnlimited};
    RemoteGame mina{server->Url(), 1, 700};
    RemoteGame joon{server->Url(), 2, 900};
};

TEST_F(TwoPlayersTest, SeeEachOthersLinesAndPlaces) {
    for (RemoteGame* game : {&mina, &joon}) game->Run("click ChatB\nuntil ChatP 채널 입장 (Ch1)");
    mina.Run("type inputField 안녕하세요\nclick SendMessage\nuntil ChatP 안녕하세요");
    joon.Run(R"(until ChatP 안녕하세요
                click ChatP/OnClickOffAllUiP
                expect LastMessageTxt Mina 환생[0]:안녕하세요
                click ChatB
                type inputField 반가워요
                click SendMessage
                wait 1)");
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

// The service lets no more into a channel than the game's buttons do: a game that opens the chat while the
// first is full goes to the second.
TEST_F(TwoPlayersTest, AGameThatOpensTheChatWhileTheFirstChannelIsFullGoesToTheSecond) {
    for (int i = 0; i < 50; ++i) {
        const std::string token =
            online::Post(server->Port(), "signin", {{"secret", fmt::format("{:064x}", i + 1)}})
                .body.value("token", "");
        ASSERT_EQ(
            online::Post(server->Port(), "chat/read", {{"channel", "Ch1"}, {"after", 0}, {"limit", 1}}, token)
                .status,
            200);
    }
    mina.Run("click ChatB\nuntil ChatP 1채널 정원 가득참\nuntil ChatP 채널 입장 (Ch2)");
}

// One who comes in between the game's count and its joining takes the last place: the game is turned away as
// by a full channel's button, rather than losing its connection again and again, and tries the other once.
TEST_F(TwoPlayersTest, AChannelThatFillsBetweenTheCountAndTheJoiningSendsTheGameToTheOther) {
    int readers = 0;
    const auto read = [&](std::string_view channel) {
        const std::string token =
            online::Post(server->Port(), "signin", {{"secret", fmt::format("{:064x}", ++readers)}})
                .body.value("token", "");
        return online::Post(server->Port(), "chat/read", {{"channel", channel}, {"after", 0}, {"limit", 1}},
                            token)
            .status;
    };
    for (int i = 0; i < 49; ++i) ASSERT_EQ(read("Ch1"), 200);
    // The count is answered, and the joining waits a second to be sent.
    mina.Run("latency 1\nclick ChatB\nwait 1.5");
    ASSERT_EQ(read("Ch1"), 200);
    mina.Run("until ChatP 1채널 정원 가득참\nuntil ChatP 채널 입장 (Ch2)\nlatency 0");
    EXPECT_EQ(mina.ChatLinesWith("연결이 끊어졌습니다"), 0);

    // Both fill while joon's game counts: it stays connected, in neither.
    for (int i = 0; i < 48; ++i) ASSERT_EQ(read("Ch2"), 200);
    joon.Run("latency 1\nclick ChatB\nwait 1.5");
    ASSERT_EQ(read("Ch2"), 200);
    joon.Run("until ChatP 모든 채널 정원 가득참\nlatency 0\nwait 5");
    EXPECT_EQ(joon.ChatLinesWith("님이 접속하셨습니다"), 1);
    EXPECT_EQ(joon.ChatLinesWith("연결이 끊어졌습니다"), 0);
    EXPECT_EQ(joon.ChatLinesWith("채널 입장"), 0);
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
                expect AnnounceBoxUi 없는 코드이거나 이미 사용하셨습니다
                click CheckB
                expect RewardFrameUi 장비포인트
                expect-saved PlayerData/Cash 30
                expect-saved PlayerData/EquipPoint 500)");
}

TEST_F(TwoPlayersTest, UsesWhoseAnswersAreLostArePaidOnceTheServiceAnswers) {
    const int port = server->Port();
    Cutter cutter(port);
    RemoteGame sora(cutter.Url(), 3, 100);
    sora.Rename("Sora");
    const auto cutAnswers = [&](bool isCut) { cutter.isCutting = isCut; };
    // It comes back on the port that the cutter passes to.
    const auto stopService = [&](bool isStopped) {
        if (isStopped) server.reset();
        if (!isStopped) Serve(port);
    };
    const struct {
        const char* name;
        std::function<void(bool)> lose;
        const char* then;
    } moments[] = {
        {"answers cut, then a kill", cutAnswers, "restart\nsignin\nwait 2"},
        {"answers cut, played on", cutAnswers, "wait 12"},
        {"service away, then a kill", stopService, "restart\nsignin\nwait 2"},
        {"service away, played on", stopService, "wait 12"},
    };
    int paid = 0;
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        const std::string coupon = fmt::format("OPEN{}", ++paid);
        ASSERT_TRUE(tests::OperatorMail(database, "Sora", "CashFree", "30", "선물입니다"));
        ASSERT_TRUE(tests::OperatorCoupon(database, coupon, "EquipPoint", "500"));
        sora.Run("click PostB\nuntil PostUi 선물입니다\nclick Close_Button");

        moment.lose(true);
        sora.Run("click PostB\nclick PostUi/GetB\nclick Close_Button\nclick OptionB\ntype CouponField " +
                 coupon + "\nclick GetCouponItemB\nuntil AnnounceBoxUi 연결되면");
        moment.lose(false);
        sora.Run(moment.then);
        sora.Run(
            fmt::format("restart\nsignin\nwait 2\nexpect-saved PlayerData/Cash {}\n"
                        "expect-saved PlayerData/EquipPoint {}\nexpect-saved PendingClaims []",
                        30 * paid, 500 * paid));
    }
}

}  // namespace
