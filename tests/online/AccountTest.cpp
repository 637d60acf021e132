#include <fmt/core.h>

#include "base/TempFolder.h"
#include "online/Player.h"
#include "online/Protocol.h"
#include "online/Requests.h"
#include "online/service/Service.h"
#include "support/LoopbackServer.h"

namespace online {
namespace {

using namespace std::chrono_literals;

Json SignIn(char digit) {
    return {{"secret", std::string(64, digit)}};
}

// New accounts from one address come in a burst and then at a rate; a returning player and other addresses
// are not held back, nor is the game's own embedded service, whose requests carry no address.
TEST(AccountTest, NewAccountsFromOneAddressAreLimited) {
    const tests::TempFolder folder;
    ServiceOptions options = ServiceOptions::From(Config({}).settings);
    options.limits.newAccountBurst = 3;
    options.limits.newAccountsPerHour = 2;
    Service service(folder.Path() / "Service.db", options);
    const struct {
        char secret;
        const char* address;
        int status;
    } cases[] = {
        {'a', "10.0.0.1", kOk}, {'b', "10.0.0.1", kOk},
        {'c', "10.0.0.1", kOk}, {'d', "10.0.0.1", kTooManyRequests},
        {'a', "10.0.0.1", kOk}, {'d', "10.0.0.2", kOk},
        {'e', "", kOk},         {'f', "", kOk},
        {'0', "", kOk},         {'1', "10.0.0.1", kTooManyRequests},
    };
    for (const auto& [secret, address, status] : cases) {
        SCOPED_TRACE(fmt::format("{} from {}", secret, address));
        const Reply reply =
            service.Handle({.operation = "signin", .body = ToJsonText(SignIn(secret)), .address = address});
        EXPECT_EQ(reply.status, status);
        if (status == kTooManyRequests) {
            EXPECT_NEAR(reply.retryAfterSeconds, 1800, 5);
            EXPECT_NE(Dictionary::Parse(reply.body)->Text("message"), "");
        }
    }
}

// A token lapses once it has gone unused for its idle limit, and the game signs in again on its own.
TEST(AccountTest, AnIdleTokenLapsesAndTheGameSignsInAgain) {
    const tests::TempFolder folder;
    const tests::LoopbackServer server(folder.Path() / "Service.db", 0, {"--token-idle-hours", "0.0003"});
    const std::string token = Post(server.Port(), "signin", SignIn('a')).body.value("token", "");
    const struct {
        std::chrono::milliseconds idle;
        int status;
    } cases[] = {{0ms, kOk}, {600ms, kOk}, {600ms, kOk}, {1600ms, kUnauthorized}, {0ms, kUnauthorized}};
    for (const auto& [idle, status] : cases) {
        std::this_thread::sleep_for(idle);
        EXPECT_EQ(Post(server.Port(), "time", Json::object(), token).status, status) << idle.count();
    }

    Player player(Config(folder.Path() / "a", server.Url()));
    player.Register("Ann");
    std::this_thread::sleep_for(1600ms);
    EXPECT_EQ(player.Ask(&Backend::StorageLoad, player.FirstStartKey()).dictionary.Text("value"), "1");
}

// What an account stores stays within its quota of bytes; a save past it is refused and changes nothing, and
// an account over a quota that was lowered may still shrink its records.
TEST(AccountTest, StorageStaysWithinTheQuota) {
    const tests::TempFolder folder;
    std::optional<tests::LoopbackServer> server;
    server.emplace(folder.Path() / "Service.db", 0,
                   std::vector<std::string>{"--account-storage-bytes", "1000"});
    Player player(Config(folder.Path() / "a", server->Url()));
    ASSERT_TRUE(player.SignIn());
    player.backend.SetNickname("n");
    // Key, value and nickname count: "k1" with 400 letters takes 403 bytes.
    const struct {
        const char* key;
        std::size_t bytes;
        bool isSaved;
        std::optional<std::size_t> quota = {};
    } cases[] = {
        {"k1", 400, true}, {"k2", 500, true},       {"k3", 100, false}, {"k1", 600, false}, {"k1", 300, true},
        {"k3", 100, true}, {"k2", 501, false, 500}, {"k2", 400, true},  {"k3", 101, false},
    };
    std::map<std::string, std::size_t> stored;
    for (const auto& [key, bytes, isSaved, quota] : cases) {
        SCOPED_TRACE(fmt::format("{} of {}", key, bytes));
        if (quota) {
            const int port = server->Port();
            server.reset();
            server.emplace(folder.Path() / "Service.db", port,
                           std::vector<std::string>{"--account-storage-bytes", std::to_string(*quota)});
        }
        const Answer answer = player.Ask(&Backend::StorageSave, key, std::string(bytes, 'v'), true);
        EXPECT_EQ(answer.Succeeded(), isSaved);
        if (!isSaved) {
            EXPECT_TRUE(answer.isRefused);
            EXPECT_THAT(answer.message, testing::HasSubstr("quota"));
        }
        if (isSaved) stored[key] = bytes;
        for (const auto& [name, size] : stored) {
            EXPECT_EQ(player.Ask(&Backend::StorageLoad, name).dictionary.Text("value").size(), size) << name;
        }
    }
}

}  // namespace
}  // namespace online
