#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/resource.h>

#include <chrono>
#include <future>
#include <thread>

#include "base/TempFolder.h"
#include "online/Protocol.h"
#include "online/Requests.h"
#include "support/LoopbackServer.h"
#include "support/RawHttp.h"
#include "support/WriteLock.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// The line of writes that wait for the database's one writer, and the one that it is writing.
constexpr int kLine = 1024;
constexpr int kWrites = kLine + 1 + 75;

int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const timeval patience{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    return fd;
}

bool HasAnswer(int fd) {
    pollfd socket{.fd = fd, .events = POLLIN};
    return poll(&socket, 1, 0) == 1;
}

// The status and Retry-After of an answer that has come or comes.
std::pair<int, std::string> Answer(int fd) {
    std::string reply;
    char buffer[4096];
    for (ssize_t size = 0;
         reply.find("\r\n\r\n") == std::string::npos && (size = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, size);
    if (reply.size() < 12) return {0, {}};
    const std::size_t at = reply.find("Retry-After: ");
    return {std::atoi(reply.c_str() + 9),
            at == std::string::npos ? std::string() : reply.substr(at + 13, reply.find('\r', at) - at - 13)};
}

// A stop with the writers' line full, while chat reads wait and connections idle: it takes nothing more,
// answers every request that it holds and every read that waits, logs what it did and ends.
TEST(StopTest, ASigtermAnswersEveryoneItHoldsAndEnds) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    ASSERT_GT(files.rlim_cur, rlim_t(kWrites + 200)) << "too few open files for the test";

    const tests::TempFolder folder;
    const std::filesystem::path database = folder.Path() / "Service.db";
    tests::LoopbackServer server{
        database, 0, {"--address-rate", "0", "--account-rate", "0", "--connections-per-address", "0"}};
    ASSERT_THAT(server.ReadLine(), HasSubstr("holds"));
    std::vector<std::string> tokens;
    for (const char secret : {'a', 'b'}) {
        tokens.push_back(
            Post(server.Port(), "signin", {{"secret", std::string(64, secret)}}).body.value("token", ""));
    }

    std::vector<std::future<Response>> reads;
    for (const std::string& token : tokens) {
        for (int i = 0; i < 2; ++i) {
            const Json read = {{"channel", "Ch1"}, {"after", 0}, {"limit", 10}, {"wait", 20}};
            reads.push_back(std::async(std::launch::async, Post, server.Port(), "chat/read", read, token));
        }
    }
    std::vector<int> idle;
    for (int i = 0; i < 3; ++i) idle.push_back(Connect(server.Port()));

    const tests::WriteLock lock(database);
    std::vector<int> writes;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kWrites; ++i) {
        writes.push_back(Connect(server.Port()));
        const std::string record = fmt::format(R"({{"key":"k{}","value":"v","nickname":"Ann"}})", i);
        const std::string request = tests::RawRequest("storage/save", record, tokens[0]);
        send(writes.back(), request.data(), request.size(), MSG_NOSIGNAL);
    }
    const auto sending = std::chrono::steady_clock::now() - start;
    std::this_thread::sleep_for(300ms);
    // One is being written and the line is full: the rest were turned away at once. Past its second the
    // first gives up, and the line moves on.
    if (sending < 600ms) {
        EXPECT_EQ(std::ranges::count_if(writes, HasAnswer), kWrites - kLine - 1);
    }

    ASSERT_EQ(kill(server.Pid(), SIGTERM), 0);
    for (const int fd : writes) {
        EXPECT_EQ(Answer(fd), std::pair(503, std::string("1")));
        close(fd);
    }
    for (auto& read : reads) {
        const Response answer = read.get();
        EXPECT_EQ(answer.status, kOk);
        EXPECT_EQ(answer.body["messages"], Json::array());
    }
    for (const int fd : idle) {
        char byte = 0;
        EXPECT_EQ(recv(fd, &byte, 1, 0), 0);
        close(fd);
    }
    EXPECT_THAT(server.ReadLine(), HasSubstr("stopping"));
    EXPECT_THAT(
        server.ReadLine(),
        HasSubstr(fmt::format("{} waiting requests answered 503, 4 waiting chat reads answered", kLine)));
    EXPECT_TRUE(server.Ends());
}

}  // namespace
}  // namespace online
