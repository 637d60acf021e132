#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/socket.h>

#include <future>
#include <thread>

#include "base/TempFolder.h"
#include "online/Protocol.h"
#include "online/Requests.h"
#include "support/LoopbackServer.h"
#include "support/RawHttp.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// The hosted service, with as many accounts as a test wants from loopback's one address.
struct Hosted {
    explicit Hosted(std::vector<std::string> flags = {}, rlim_t openFiles = 0)
        : server(folder.Path() / "Service.db", 0, WithFlags(std::move(flags)), openFiles) {}

    static std::vector<std::string> WithFlags(std::vector<std::string> flags) {
        flags.insert(flags.end(),
                     {"--address-rate", "0", "--account-rate", "0", "--new-accounts-per-hour", "0"});
        return flags;
    }

    std::string SignIn(int account) const {
        return Post(port, "signin", {{"secret", fmt::format("{:064x}", account + 1)}})
            .body.value("token", "");
    }

    std::string Read(const std::string& channel, int waitSeconds, std::int64_t after = 0) const {
        return ToJsonText({{"channel", channel}, {"after", after}, {"limit", 10}, {"wait", waitSeconds}});
    }

    tests::TempFolder folder;
    tests::LoopbackServer server;
    int port = server.Port();
};

std::string RawPost(const std::string& operation, const std::string& body, const std::string& token) {
    return fmt::format(
        "POST /v1/{} HTTP/1.1\r\nHost: service\r\nAuthorization: Bearer {}\r\nContent-Type: "
        "application/json\r\n"
        "Content-Length: {}\r\n\r\n{}",
        operation, token, body.size(), body);
}

// A connection from `from` that has sent a request; -1 if none could be opened.
int SendFrom(const std::string& from, int port, const std::string& request) {
    const int fd = tests::ConnectFrom(from, port);
    if (fd >= 0) send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    return fd;
}

// The status of the answer that has come on the connection: 0 if none has yet, -1 if it closed without one.
int StatusIfAny(int fd) {
    char head[13] = {};
    const ssize_t size = recv(fd, head, 12, MSG_PEEK | MSG_DONTWAIT);
    if (size == 0 || (size < 0 && errno != EAGAIN)) return -1;
    return size >= 12 ? std::atoi(head + 9) : 0;
}

// Waits for any, or all, of the connections to be answered or closed, for no longer than a few seconds.
void AwaitAnswers(const std::vector<int>& fds, bool all) {
    const auto hasOne = [](int fd) { return StatusIfAny(fd) != 0; };
    for (const auto until = std::chrono::steady_clock::now() + 10s;
         std::chrono::steady_clock::now() < until;) {
        if (all ? std::ranges::all_of(fds, hasOne) : std::ranges::any_of(fds, hasOne)) return;
        std::this_thread::sleep_for(5ms);
    }
}

void AwaitAnyAnswer(const std::vector<int>& fds) {
    AwaitAnswers(fds, false);
}

void AwaitAll(const std::vector<int>& fds) {
    AwaitAnswers(fds, true);
}

TEST(ChatCrowdTest, AChannelTakesAsManyAsTheGameLetsInAndSaysSoWhenFull) {
    const Hosted hosted;
    std::vector<std::string> tokens;
    for (int i = 0; i <= 50; ++i) tokens.push_back(hosted.SignIn(i));
    const Json read = {{"channel", "Ch1"}, {"after", 0}, {"limit", 10}};
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Post(hosted.port, "chat/read", read, tokens[i]).status, kOk) << i;

    const std::string& late = tokens[50];
    const Response full = Post(hosted.port, "chat/read", read, late);
    EXPECT_EQ(full.status, kForbidden);
    EXPECT_THAT(full.body.value("message", ""), HasSubstr("full"));
    Json waiting = read;
    waiting["wait"] = 5;
    EXPECT_EQ(Post(hosted.port, "chat/read", waiting, late).status, kForbidden);
    EXPECT_EQ(Post(hosted.port, "chat/publish", {{"channel", "Ch1"}, {"text", "끼어들기"}}, late).status,
              kForbidden);
    EXPECT_EQ(Post(hosted.port, "chat/read", {{"channel", "Ch2"}, {"after", 0}, {"limit", 10}}, late).status,
              kOk);
    EXPECT_EQ(Post(hosted.port, "chat/count", Json::object(), late).body.value("Ch1", 0), 50);

    // Those in it stay in it, and one who leaves makes room.
    EXPECT_EQ(Post(hosted.port, "chat/publish", {{"channel", "Ch1"}, {"text", "안녕"}}, tokens[7]).status,
              kOk);
    ASSERT_EQ(Post(hosted.port, "chat/leave", {{"channel", "Ch1"}}, tokens[0]).status, kOk);
    EXPECT_EQ(Post(hosted.port, "chat/read", read, late).status, kOk);
    EXPECT_EQ(Post(hosted.port, "chat/read", read, tokens[0]).status, kForbidden);
}

// A reader asks again after each answer; lines that come faster than it is answered go in one answer, so
// that a busy channel costs each reader at most two requests a second.
TEST(ChatCrowdTest, AReaderThatWaitsIsAnsweredWithAllThatCameMeanwhile) {
    const Hosted hosted;
    const std::string reader = hosted.SignIn(0);
    const std::string speaker = hosted.SignIn(1);
    // One connection kept alive, as the game's window keeps one for its reads.
    const int connection = tests::ConnectFrom("127.0.0.1", hosted.port);
    const auto read = [&](std::int64_t after) {
        const auto [status, body] =
            tests::Exchange(connection, RawPost("chat/read", hosted.Read("Ch1", 25, after), reader));
        return Json::parse(body, nullptr, false);
    };
    const auto say = [&](const std::string& text) {
        ASSERT_EQ(Post(hosted.port, "chat/publish", {{"channel", "Ch1"}, {"text", text}}, speaker).status,
                  kOk);
    };

    auto first = std::async(std::launch::async, read, 0);
    say("하나");
    const Json one = first.get();
    ASSERT_TRUE(one.contains("messages")) << one.dump();
    ASSERT_EQ(one["messages"].size(), 1u);
    auto second = std::async(std::launch::async, read, one.value("last", std::int64_t{0}));
    // A moment apart, each would wake a read of its own.
    for (const char* text : {"둘", "셋", "넷"}) {
        std::this_thread::sleep_for(50ms);
        say(text);
    }
    const Json rest = second.get();
    ASSERT_TRUE(rest.contains("messages")) << rest.dump();
    ASSERT_EQ(rest["messages"].size(), 3u);
    EXPECT_EQ(rest["messages"][2].value("text", ""), "넷");
    close(connection);
}

TEST(ChatCrowdTest, AnAccountWaitsOnNoMoreReadsThanAPlayerNeeds) {
    const Hosted hosted;
    const std::string token = hosted.SignIn(0);
    std::vector<int> reads;
    for (int i = 0; i < 3; ++i) {
        reads.push_back(
            SendFrom("127.0.0.1", hosted.port, RawPost("chat/read", hosted.Read("Ch1", 25), token)));
    }
    AwaitAnyAnswer(reads);
    EXPECT_EQ(std::ranges::count(reads, kOk, StatusIfAny), 1);
    EXPECT_EQ(std::ranges::count(reads, 0, StatusIfAny), 2);

    ASSERT_EQ(Post(hosted.port, "chat/publish", {{"channel", "Ch1"}, {"text", "깨우기"}}, token).status, kOk);
    for (int fd : reads) close(fd);
}

// The service watches a connection while its read waits, so that a client that leaves frees its place in
// the count of its address at once, and not when the wait would have ended.
TEST(ChatCrowdTest, AClientThatLeavesMidWaitGivesItsPlaceBackAtOnce) {
    const Hosted hosted({"--connections-per-address", "2"});
    const std::string token = hosted.SignIn(0);
    const std::string from = "127.0.0.9";
    close(SendFrom(from, hosted.port, RawPost("chat/read", hosted.Read("Ch1", 25), token)));

    bool bothAnswered = false;
    for (const auto until = std::chrono::steady_clock::now() + 5s;
         !bothAnswered && std::chrono::steady_clock::now() < until;) {
        std::vector<int> pair;
        for (int i = 0; i < 2; ++i) pair.push_back(SendFrom(from, hosted.port, RawPost("time", "{}", token)));
        for (int i = 0; i < 2; ++i) AwaitAnyAnswer({pair[i]});
        bothAnswered = std::ranges::count(pair, kOk, StatusIfAny) == 2;
        for (int fd : pair) close(fd);
        if (!bothAnswered) std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(bothAnswered);
}

// With 160 open files the service holds 96 connections, and keeps 8 of them for newcomers. Waiting reads
// and kept-alive connections beyond that must not keep a newcomer out: each has the oldest idle connection
// closed, and once there are none, the oldest waiting read answered early.
TEST(OpenFilesTest, NewcomersGetInWhenWaitsAndIdleConnectionsWouldTakeEveryFile) {
    const Hosted hosted({}, 160);
    // Signed in first, so that only the reads hold connections; as many as both channels take.
    std::vector<std::string> reads;
    for (int i = 0; i < 100; ++i) {
        reads.push_back(RawPost("chat/read", hosted.Read(i % 2 == 0 ? "Ch1" : "Ch2", 25), hosted.SignIn(i)));
    }
    const std::string time = RawPost("time", "{}", hosted.SignIn(1000));
    std::vector<int> waits;
    const auto wait = [&](int address) {
        waits.push_back(SendFrom(tests::LoopbackAddress(5, address), hosted.port, reads.at(waits.size())));
        ASSERT_GE(waits.back(), 0);
    };
    for (int i = 0; i < 70; ++i) wait(i / 7);
    // Kept alive after a request each.
    std::vector<int> idle;
    for (int i = 0; i < 32; ++i) {
        idle.push_back(SendFrom(tests::LoopbackAddress(6, i / 16), hosted.port, time));
        AwaitAll({idle.back()});
        char answer[4096];
        recv(idle.back(), answer, sizeof answer, MSG_DONTWAIT);
    }
    const std::vector<int> oldestIdle(idle.begin(), idle.begin() + 14);
    AwaitAll(oldestIdle);
    const auto newcomerIsAnswered = [&](int i) {
        const int newcomer = SendFrom(tests::LoopbackAddress(7, i), hosted.port, time);
        AwaitAll({newcomer});
        const int status = StatusIfAny(newcomer);
        close(newcomer);
        return status == kOk;
    };
    EXPECT_TRUE(newcomerIsAnswered(0));
    EXPECT_EQ(std::ranges::count(oldestIdle, -1, StatusIfAny), std::ssize(oldestIdle));
    EXPECT_EQ(std::ranges::count(waits, 0, StatusIfAny), std::ssize(waits));

    for (int fd : idle) close(fd);
    for (int i = 0; i < 30; ++i) wait(20 + i / 5);
    EXPECT_TRUE(newcomerIsAnswered(1));
    // Answered oldest first, and no more than it took: some of the older half, none of the newest. (The
    // service may take reads sent a moment apart in another order.)
    for (std::ptrdiff_t answered = -1; answered != std::ranges::count(waits, kOk, StatusIfAny);) {
        answered = std::ranges::count(waits, kOk, StatusIfAny);
        std::this_thread::sleep_for(200ms);
    }
    const auto statuses = [&](std::size_t first, std::size_t last) {
        std::vector<int> those;
        for (std::size_t i = first; i < last; ++i) those.push_back(StatusIfAny(waits[i]));
        return those;
    };
    EXPECT_THAT(statuses(0, 35), testing::Contains(kOk));
    EXPECT_THAT(statuses(0, 35), testing::Each(testing::AnyOf(kOk, 0)));
    EXPECT_THAT(statuses(35, waits.size()), testing::Each(0));
    for (int fd : waits) close(fd);
}

}  // namespace
}  // namespace online
