/*
 * Measures how long a player's steps take while two other loopback addresses load the service, one
 * with unfinished requests and one with a stream of short ones. The two flooding threads run until
 * isFlooding turns false and report only through atomics. The player's steps run on the test's own
 * thread, which then checks the times, the chat transcript and that the flood was really
 * throttled.
 */
#include <arpa/inet.h>
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "base/TempFolder.h"
#include "online/Player.h"
#include "support/LoopbackServer.h"

namespace online {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Reads until the other side closes, so the request has to ask for that with Connection: close, or
// this would wait as long as the service keeps the connection.
std::string Exchange(int fd, const std::string& request) {
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    for (ssize_t size = 0; (size = recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, size);
    return reply;
}

// Keeps 300 connections open, each with half a request line, and opens new ones as the service closes them.
// Another address asks as fast as it can. Meanwhile a player signs in, plays and chats.
TEST(FloodTest, APlayerIsAnsweredWithinASecondWhileAnotherAddressFloodsTheService) {
    const tests::TempFolder folder;
    const tests::LoopbackServer server(folder.Path() / "Service.db");
    std::atomic<bool> isFlooding = true;
    std::atomic<int> throttled = 0;
    std::atomic<bool> saidWhenToComeBack = false;

    // A jthread joins when it is destroyed, so isFlooding has to be false before the test's scope
    // ends.
    std::jthread idle([&] {
        std::vector<int> sockets;
        while (isFlooding) {
            std::erase_if(sockets, [](int fd) {
                char byte;
                // Without waiting, recv gives 0 once the service has closed its side and -1 while
                // the connection is open and silent, so open ones are kept.
                const bool isClosed = recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
                if (isClosed) close(fd);
                return isClosed;
            });
            while (sockets.size() < 300) {
                const int fd = tests::ConnectFrom("127.0.0.2", server.Port());
                if (fd < 0) break;
                // Eleven bytes, without a line end, so the service cannot yet tell which operation
                // is meant.
                send(fd, "POST /v1/ti", 11, MSG_NOSIGNAL);
                sockets.push_back(fd);
            }
            std::this_thread::sleep_for(10ms);
        }
        for (int fd : sockets) close(fd);
    });
    std::jthread burst([&] {
        const std::string request =
            "POST /v1/time HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 2\r\n"
            "Connection: close\r\n\r\n{}";
        while (isFlooding) {
            const int fd = tests::ConnectFrom("127.0.0.3", server.Port());
            if (fd < 0) continue;
            const std::string reply = Exchange(fd, request);
            close(fd);
            if (reply.starts_with("HTTP/1.1 429")) {
                ++throttled;
                if (reply.find("Retry-After: ") != std::string::npos) saidWhenToComeBack = true;
            }
        }
    });
    // Lets the flood build up, so that the first steps are already measured under load.
    std::this_thread::sleep_for(500ms);

    std::vector<double> seconds;
    // The pause comes after the time is taken, so it spaces the steps without counting in them.
    const auto timed = [&](auto step) {
        const auto start = Clock::now();
        step();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        // A player's pace: the game's frames here take no time of their own.
        std::this_thread::sleep_for(100ms);
    };
    Player player(Config(folder.Path() / "player", server.Url()));
    timed([&] { player.Register("단골"); });
    timed([&] { player.JoinChat(); });
    for (int i = 0; i < 8; ++i) {
        timed([&] { EXPECT_TRUE(player.Ask(&Backend::StorageSave, "PlayerData", "{}", true).Succeeded()); });
        timed([&] {
            EXPECT_TRUE(player.Ask(&Backend::TopList, Config({}).settings.boards.loginDays, 50).Succeeded());
        });
        timed([&] {
            player.chat->Publish("Ch1", std::to_string(i));
            player.Wait(1);
        });
    }
    // Both loops see this at their next turn; without it the threads would be joined forever.
    isFlooding = false;

    std::ranges::sort(seconds);
    // There are 2 + 8 * 3 = 26 times, and 26 * 99 / 100 is 25, the last index after sorting. So
    // with this many steps the slowest one has to stay under a second.
    EXPECT_LT(seconds.at(seconds.size() * 99 / 100), 1.0);
    const std::vector<std::string> transcript = player.TakeTranscript();
    EXPECT_EQ(std::ranges::count(transcript, "lost"), 0);
    // The loop's last line is number 7. Finding it at the end shows that chat still came through
    // after all the steps before it.
    EXPECT_EQ(transcript.back(), "me: 7");
    EXPECT_GT(throttled, 0);
    EXPECT_TRUE(saidWhenToComeBack);
}

}  // namespace
}  // namespace online
