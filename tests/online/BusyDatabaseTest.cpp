/*
 * Holds the database's write lock from outside the service and checks how requests fare meanwhile.
 * The fixture runs a loopback server and fills one account through it; the tests then send raw
 * requests, or drive the game's client, while a tests::WriteLock is in scope. Once the lock's
 * block ends, they look for traces of the refused writes or repeat the claims, which must then
 * pay.
 */
#include <fmt/core.h>

#include <future>

#include "base/TempFolder.h"
#include "online/Player.h"
#include "online/Protocol.h"
#include "online/Requests.h"
#include "online/Secrets.h"
#include "online/service/Database.h"
#include "support/LoopbackServer.h"
#include "support/WriteLock.h"

namespace online {
namespace {

using namespace std::chrono_literals;

class BusyDatabaseTest : public testing::Test {
protected:
    // The save comes before the mail because it gives the account the nickname Ann, by which the
    // operator addresses it. The mail's uid is known only once the service lists it.
    void SetUp() override {
        token = Post(port, "signin", {{"secret", secret}}).body.value("token", "");
        ASSERT_EQ(
            Post(port, "storage/save", {{"key", "k"}, {"value", "v"}, {"nickname", "Ann"}}, token).status,
            200);
        ASSERT_EQ(Post(port, "board/record",
                       {{"board", board}, {"score", 5}, {"label", "l"}, {"nickname", "Ann"}}, token)
                      .status,
                  200);
        ASSERT_TRUE(tests::OperatorMail(database, "Ann", "CashFree", "30", "선물"));
        ASSERT_TRUE(tests::OperatorCoupon(database, "OPEN", "EquipPoint", "500"));
        uid = Post(port, "mail/list", Json::object(), token).body["item"][0].value("uid", "");
    }

    int Status(const std::string& operation, const Json& fields) const {
        return Post(port, operation, fields, token).status;
    }

    // The order of these members matters: the server needs the path, which needs the folder, and
    // the port needs the server. Destruction runs backwards, so the server stops before its folder
    // goes.
    tests::TempFolder folder;
    std::filesystem::path database = folder.Path() / "Service.db";
    // Zero turns these limits off; otherwise the many requests sent at once from one address could
    // be refused for their number and not for the lock.
    tests::LoopbackServer server{
        database, 0, {"--address-rate", "0", "--account-rate", "0", "--connections-per-address", "0"}};
    int port = server.Port();
    const std::string board = Config({}).settings.boards.highestStage;
    const std::string secret = std::string(64, 'a');
    std::string token;
    std::string uid;
    // Every operation that only reads, the sign-in of an existing account among them.
    std::vector<std::pair<std::string, Json>> reads = {
        {"time", Json::object()},
        {"access", Json::object()},
        {"storage/load", {{"key", "k"}}},
        {"board/top", {{"board", board}, {"limit", 10}}},
        {"board/rank", {{"board", board}}},
        {"mail/list", Json::object()},
        {"chat/read", {{"channel", "Ch1"}, {"after", 0}, {"limit", 10}}},
        {"chat/count", Json::object()},
        {"signin", {{"secret", secret}}},
    };
};

// While another connection holds the write lock, every write waits a bounded time and is answered 503 with
// Retry-After, having changed nothing, and every read is answered meanwhile.
TEST_F(BusyDatabaseTest, ReadsGoOnAndWritesAreTurnedAwayUnchanged) {
    // Built here and not in the fixture, as it needs the uid that SetUp finds. The two claims must
    // stay in front: the end of the test repeats the first two, and writes[0] serves as the
    // waiting write. The last secret is new, so that sign-in has to create an account.
    const std::vector<std::pair<std::string, Json>> writes = {
        {"mail/use", {{"uid", uid}, {"claim", "one"}}},
        {"coupon/use", {{"code", "OPEN"}, {"claim", "two"}}},
        {"storage/save", {{"key", "k"}, {"value", "changed"}, {"nickname", "Bob"}}},
        {"board/record", {{"board", board}, {"score", 9}, {"label", "l"}, {"nickname", "Bob"}}},
        {"chat/publish", {{"channel", "Ch1"}, {"text", "lost"}}},
        {"signin", {{"secret", std::string(64, 'b')}}},
    };
    {
        const tests::WriteLock lock(database);
        std::vector<std::future<Response>> answers;
        for (const auto& [operation, fields] : writes) {
            answers.push_back(std::async(std::launch::async, Post, port, operation, fields, token));
        }
        for (std::size_t i = 0; i < writes.size(); ++i) {
            SCOPED_TRACE(writes[i].first);
            const Response response = answers[i].get();
            EXPECT_EQ(response.status, kServiceUnavailable);
            EXPECT_EQ(response.retryAfter, "1");
            EXPECT_NE(response.body.value("message", ""), "");
        }

        // Each read is answered while a write is still waiting for the database.
        auto waiting = std::async(std::launch::async, Post, port, "mail/use", writes[0].second, token);
        // Gives the write time to reach the service and start waiting. The reads must then finish
        // within its bounded wait, or the timeout check below fails.
        std::this_thread::sleep_for(100ms);
        for (const auto& [operation, fields] : reads) {
            SCOPED_TRACE(operation);
            EXPECT_EQ(Status(operation, fields), kOk);
            EXPECT_EQ(waiting.wait_for(0s), std::future_status::timeout);
        }
        // Collected before the lock is released, so the write has to give up and cannot slip
        // through.
        EXPECT_EQ(waiting.get().status, kServiceUnavailable);
    }

    EXPECT_EQ(Post(port, "storage/load", {{"key", "k"}}, token).body.value("nickname", ""), "Ann");
    EXPECT_EQ(Post(port, "board/rank", {{"board", board}}, token).body.value("ranking", 0), 1);
    EXPECT_EQ(
        Post(port, "board/top", {{"board", board}, {"limit", 10}}, token).body["list"][0].value("score", 0),
        5);
    EXPECT_EQ(
        Post(port, "chat/read", {{"channel", "Ch1"}, {"after", 0}, {"limit", 10}}, token).body["messages"],
        Json::array());
    // The database is asked directly, by the hash of the secret, because a sign-in would create
    // the very account that must be absent.
    EXPECT_FALSE(Database(database).FindAccount(HashSecret(std::string(64, 'b'))));
    // The same claims now succeed, so the refused tries used up neither the mail nor the coupon.
    for (const auto& [operation, fields] : std::span(writes).first(2)) {
        SCOPED_TRACE(operation);
        EXPECT_EQ(Post(port, operation, fields, token).body.value("state", ""), kStateSuccess);
    }
}

// The writes wait for the database's one writer in a line of their own: however many wait, no read waits
// behind them, and each gives up a second after it came.
TEST_F(BusyDatabaseTest, ReadsAreAnsweredWhileMoreWritesWaitThanTheServiceHasThreads) {
    std::vector<std::future<Response>> writes;
    {
        const tests::WriteLock lock(database);
        for (int i = 0; i < 40; ++i) {
            // A key of its own for each write lets the end of the test check that none of the 40
            // was stored.
            const Json record = {{"key", fmt::format("k{}", i)}, {"value", "v"}, {"nickname", "Ann"}};
            writes.push_back(std::async(std::launch::async, Post, port, "storage/save", record, token));
        }
        std::this_thread::sleep_for(100ms);
        for (const auto& [operation, fields] : reads) {
            SCOPED_TRACE(operation);
            EXPECT_EQ(Status(operation, fields), kOk);
        }
        EXPECT_TRUE(std::ranges::all_of(
            writes, [](auto& write) { return write.wait_for(0s) == std::future_status::timeout; }));
        for (auto& write : writes) EXPECT_EQ(write.get().status, kServiceUnavailable);
    }
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Status("storage/load", {{"key", fmt::format("k{}", i)}}), kNotFound);
}

// The game's client takes a 503 as an answer that was lost: its claim may go again, after the pause that the
// service asked for.
TEST_F(BusyDatabaseTest, TheGameWaitsAsAskedAndClaimsAgain) {
    Player player(Config(folder.Path() / "player", server.Url()));
    player.Register("Bob");
    ASSERT_TRUE(tests::OperatorMail(database, "Bob", "CashFree", "30", "선물"));
    const std::string mail = player.Ask(&Backend::ListMail).dictionary.List("item").at(0).Text("uid");
    {
        const tests::WriteLock lock(database);
        // A failure that is not marked as refused leaves the outcome open, so the same claim may
        // be sent again.
        const Answer busy = player.Ask(&Backend::UseMail, mail, "claim");
        EXPECT_EQ(busy.state, kStateFailure);
        EXPECT_FALSE(busy.isRefused);
    }
    // The lock is gone and this is a read, so the failure comes from the pause that the client
    // keeps after the 503. The 1100 ms below outlast the one second asked for.
    EXPECT_EQ(player.Ask(&Backend::ListMail).state, kStateFailure);
    std::this_thread::sleep_for(1100ms);
    EXPECT_EQ(player.Ask(&Backend::ListMail).dictionary.List("item").size(), 1u);
    EXPECT_EQ(player.Ask(&Backend::UseMail, mail, "claim").dictionary.Text("item_count"), "30");
    EXPECT_EQ(player.Ask(&Backend::UseMail, mail, "claim").dictionary.Text("item_count"), "30");
}

}  // namespace
}  // namespace online
