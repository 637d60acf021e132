#include <arpa/inet.h>
#include <fmt/core.h>

#include "base/TempFolder.h"
#include "online/Mutation.h"
#include "online/Player.h"
#include "online/Protocol.h"
#include "support/LoopbackServer.h"

namespace online {
namespace {

// Talks to the hosted service in raw bytes.
class HostileClientTest : public testing::Test {
protected:
    struct Response {
        int status = 0;
        Dictionary body;
    };

    Response Send(const std::string& bytes) const {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address{AF_INET, htons(server.Port()), {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        shutdown(fd, SHUT_WR);
        std::string text;
        char buffer[4096];
        for (ssize_t size = 0; (size = recv(fd, buffer, sizeof buffer, 0)) > 0;) text.append(buffer, size);
        close(fd);

        if (text.empty()) return {};
        const std::string body = text.substr(text.find("\r\n\r\n") + 4);
        return {std::stoi(text.substr(9, 3)), Dictionary::Parse(body).value_or(Dictionary())};
    }

    std::string Post(const std::string& operation, const std::string& body,
                     const std::string& headers = {}) const {
        return fmt::format(
            "POST /v1/{} HTTP/1.1\r\n{}Authorization: Bearer {}\r\nContent-Type: application/json\r\n"
            "Content-Length: {}\r\n\r\n{}",
            operation, headers, token, body.size(), body);
    }

    std::string Score(const std::string& score, const std::string& nickname = "n") const {
        return fmt::format(R"({{"board":"{}","score":{},"label":"l","nickname":"{}"}})", board, score,
                           nickname);
    }

    tests::TempFolder folder;
    // Unlimited: each case here is one request, but they come faster than any player's.
    tests::LoopbackServer server{
        folder.Path() / "Service.db", 0, {"--address-rate", "0", "--account-rate", "0"}};
    const std::string board = Config({}).settings.boards.highestStage;
    const std::string signIn = R"({"secret":")" + std::string(64, 'a') + "\"}";
    std::string token;

    void SetUp() override { token = Send(Post("signin", signIn)).body.Text("token"); }
};

TEST_F(HostileClientTest, BadRequestsAreRefusedWithAReasonAndChangeNothing) {
    const auto contents = [&] { return folder.Read("Service.db") + folder.Read("Service.db-wal"); };
    const std::string before = contents();
    std::vector<std::pair<int, std::string>> cases = {
        {400, "nonsense\r\n\r\n"},
        {400, Post("time", "{}", "X-Long: " + std::string(100'000, 'x') + "\r\n")},
        {400, Post("time", "[]")},
        {400, Post("time", R"({"a":)" + std::string(5000, '[') + std::string(5000, ']') + "}")},
        {400, Post("signin", R"({"secret":"guessable"})")},
        {400, Post("storage/save", R"({"key":"k","value":7,"nickname":"n"})")},
        {400, Post("storage/save", "{\"key\":\"k\",\"value\":\"\xff\",\"nickname\":\"n\"}")},
        {400, Post("board/record", Score("-1"))},
        {400, Post("board/record", Score("1.5"))},
        {400, Post("board/record", Score("9223372036854775808"))},
        {400, Post("board/record", R"({"board":"fifth","score":1,"label":"l","nickname":"n"})")},
        {400, Post("chat/publish", R"({"channel":"Ch3","text":"t"})")},
        // Numbers are JSON numbers, and what others are shown is one line written one way.
        {400, Post("board/record", Score(R"("5")"))},
        {400, Post("board/top", R"({"board":")" + board + R"(","limit":"5"})")},
        {400, Post("chat/read", R"({"channel":"Ch1","after":"0","limit":5})")},
        {400, Post("board/record", Score("1", R"(\u202egnp.exe)"))},
        {400, Post("storage/save", R"({"key":"k","value":"v","nickname":"a\u0000b"})")},
        {400, Post("storage/save", R"({"key":"k","value":"v","nickname":"a\u2066b"})")},
        {400, Post("chat/publish", R"({"channel":"Ch1","text":"a\u0085b"})")},
        {400, Post("chat/publish", R"({"channel":"Ch1","text":"a\nb\nc"})")},
        {400, Post("chat/publish", "{\"channel\":\"Ch1\",\"text\":\"a\x7f\u202db\"}")},
        {403, Post("signin", R"({"developer":true})")},
        {404, Post("shutdown", "{}")},
        {405, "GET /v1/time HTTP/1.1\r\n\r\n"},
        {411, Post("time", "{}", "Transfer-Encoding: chunked\r\n")},
        {413, Post("storage/save", std::string(kMaxBodyBytes + 1, ' '))},
        {413, Post("board/record", Score("1", std::string(46, 'n')))},
        {413, Post("chat/publish", R"({"channel":"Ch1","text":")" + std::string(1025, 't') + "\"}")},
        {415, Post("time", "{}", "Content-Encoding: gzip\r\n")},
    };
    token.assign(64, '0');
    for (const char* operation :
         {"time", "access", "storage/load", "storage/save", "board/record", "board/top", "board/rank",
          "mail/list", "mail/use", "coupon/use", "chat/count", "chat/read", "chat/leave", "chat/publish"}) {
        cases.emplace_back(401, Post(operation, R"({"key":"k"})"));
    }

    for (const auto& [status, request] : cases) {
        SCOPED_TRACE(request.substr(0, 250));
        const Response response = Send(request);
        EXPECT_EQ(response.status, status);
        EXPECT_NE(response.body.Text("message"), "");
    }
    EXPECT_TRUE(contents() == before);
}

TEST_F(HostileClientTest, OnePlayerCannotKeepRecordsWithoutEnd) {
    const auto save = [&](int key) {
        return Send(Post("storage/save", fmt::format(R"({{"key":"{}","value":"v","nickname":"n"}})", key)))
            .status;
    };
    for (int key = 0; key < 64; ++key) ASSERT_EQ(save(key), 200);
    EXPECT_EQ(save(64), 413);
    EXPECT_EQ(save(0), 200);
}

TEST_F(HostileClientTest, NoDamagedRequestBringsTheServerDown) {
    const std::pair<std::string, std::string> requests[] = {
        {"signin", R"({"secret":")" + std::string(64, 'b') + "\"}"},
        {"storage/save", R"({"key":"k","value":"값","nickname":"n"})"},
        {"storage/load", R"({"key":"k"})"},
        {"board/record", Score("12")},
        {"board/top", R"({"board":")" + board + R"(","limit":50})"},
        {"mail/use", R"({"uid":"1"})"},
        {"coupon/use", R"({"code":"OPEN"})"},
        {"chat/publish", R"({"channel":"Ch1","text":"안녕"})"},
        {"chat/read", R"({"channel":"Ch1","after":0,"limit":10})"},
    };
    base::Random random(1);
    for (int i = 0, count = MutationCount(); i < count && !HasFailure(); ++i) {
        const auto& [operation, body] = requests[i % std::size(requests)];
        const std::string request =
            i % 2 ? Mutated(Post(operation, body), random) : Post(operation, Mutated(body, random));
        const int status = Send(request).status;
        EXPECT_TRUE(status == 200 || status / 100 == 4 || request.empty()) << status << " for " << request;
    }
    EXPECT_EQ(Send(Post("time", "{}")).status, 200);
}

}  // namespace
}  // namespace online
