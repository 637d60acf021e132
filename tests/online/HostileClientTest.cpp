/*
 * Sends a running service malformed, oversized, damaged and far too many requests, and checks that
 * it refuses them with the right status and goes on answering others. The fixture starts a fresh
 * server and signs in for each test; Post and Score only build text, and Send carries it over a
 * connection of its own. Tests that need many connections open raw sockets from different loopback
 * addresses, because the service counts connections and held bodies by address.
 */
#include <arpa/inet.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "base/TempFolder.h"
#include "online/Mutation.h"
#include "online/Player.h"
#include "online/Protocol.h"
#include "online/Requests.h"
#include "support/LoopbackServer.h"

namespace online {
namespace {

// As many of `wanted` sockets as this process may open.
int SocketsUpTo(int wanted) {
    // Raises the soft limit to the hard one for the whole process, then leaves 100 descriptors for
    // all else it has open. With a hard limit of 1024, a wish for 2000 gives 924.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    return static_cast<int>(std::min<rlim_t>(wanted, files.rlim_cur - 100));
}

// The address of a crowd's i-th connection, sixteen from each.
std::string CrowdAddress(int i) {
    return fmt::format("127.0.{}.{}", 1 + i / 16 / 200, 3 + i / 16 % 200);
}

// Reads Linux's /proc and gives -1 if the process has no such entry or the entry has no such line.
int ThreadsOf(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Threads:")) return std::stoi(line.substr(8));
    }
    return -1;
}

// Talks to the hosted service in raw bytes.
class HostileClientTest : public testing::Test {
protected:
    // A status of 0 means that no byte came back before the connection ended or patience ran out.
    // A body that cannot be parsed is left empty.
    struct Response {
        int status = 0;
        Dictionary body;
    };

    // Unless the body is withheld, the request ends with the sending side of the connection.
    Response Send(const std::string& bytes, bool withholdsBody = false) const {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address{AF_INET, htons(server.Port()), {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // Bounds each recv, so a service that stays silent ends the reading loop instead of
        // hanging the test.
        const timeval patience{3, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // Tells the service that nothing more will come, so a request cut short can be judged at
        // once. When the body is withheld the connection stays open for sending, and the answer
        // has to rest on the head alone.
        if (!withholdsBody) shutdown(fd, SHUT_WR);
        std::string text;
        char buffer[4096];
        for (ssize_t size = 0; (size = recv(fd, buffer, sizeof buffer, 0)) > 0;) text.append(buffer, size);
        close(fd);

        if (text.empty()) return {};
        const std::string body = text.substr(text.find("\r\n\r\n") + 4);
        // The status is the three digits after "HTTP/1.1 ", which is nine characters long.
        return {std::stoi(text.substr(9, 3)), Dictionary::Parse(body).value_or(Dictionary())};
    }

    // Only builds the text. Extra headers go in as they are, each with its own line end, and
    // Content-Length counts the body's bytes. The token is read at the time of the call, so
    // changing the member affects only requests built later.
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

    // Declared before the server, which keeps its database in it, so the folder is removed only
    // after the server is gone.
    tests::TempFolder folder;
    // Unlimited: each case here is one request, but they come faster than any player's.
    tests::LoopbackServer server{
        folder.Path() / "Service.db", 0, {"--address-rate", "0", "--account-rate", "0"}};
    const std::string board = Config({}).settings.boards.highestStage;
    const std::string signIn = R"({"secret":")" + std::string(64, 'a') + "\"}";
    std::string token;

    // The token is still empty here, so the sign-in itself goes out with an empty bearer.
    void SetUp() override { token = Send(Post("signin", signIn)).body.Text("token"); }
};

TEST_F(HostileClientTest, BadRequestsAreRefusedWithAReasonAndChangeNothing) {
    // Both files are read because, with a write-ahead log, a committed change can sit in the log
    // before it reaches the database. The first reading comes after SetUp, so the sign-in is
    // already in it.
    const auto contents = [&] { return folder.Read("Service.db") + folder.Read("Service.db-wal"); };
    const std::string before = contents();
    struct Case {
        int status;
        std::string request;
        bool withholdsBody = false;
    };
    // Takes whole header lines, each with its line end; an empty string leaves the request without
    // any length. No token is sent, so these cases also show that the framing is judged before the
    // account.
    const auto withLength = [&](const std::string& lengths) {
        return fmt::format("POST /v1/time HTTP/1.1\r\nContent-Type: application/json\r\n{}\r\n{{}}", lengths);
    };
    const auto withType = [](const std::string& type) {
        return fmt::format("POST /v1/time HTTP/1.1\r\nContent-Type: {}\r\nContent-Length: 2\r\n\r\n{{}}",
                           type);
    };
    // Post puts the signed-in token into these as the list is built, so they are refused for what
    // they contain and not for who sends them. 9223372036854775808 is one more than a signed
    // 64-bit integer can hold.
    std::vector<Case> cases = {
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
        // A proxy in front may take another length than the service, and read the rest as a request.
        {400, withLength("Content-Length: 2\r\nContent-Length: 50000\r\n")},
        {400, withLength("Content-Length: 2\r\nContent-Length: 2\r\n")},
        {400, withLength("Content-Length: 2, 2\r\n")},
        {400, Post("time", "{}", "Transfer-Encoding: chunked\r\n")},
        {400, withLength("Content-Length: 2\r\nTransfer-Encoding: chunked\r\n")},
        {400, Post("time", "{}", "Transfer-Encoding: identity\r\n")},
        {400,
         "POST /v1/time HTTP/1.1\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
         "2\r\n{}\r\n0\r\n\r\n"},
        {411, withLength("")},
        // Answered on the head, while the body is still to come.
        {413, "POST /v1/time HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 20000\r\n\r\n",
         true},
        {413, fmt::format("POST /v1/storage/save HTTP/1.1\r\nContent-Length: {}\r\n\r\n", kMaxBodyBytes + 1),
         true},
        {413, Post("storage/save", std::string(kMaxBodyBytes + 1, ' '))},
        {413, Post("board/record", Score("1", std::string(46, 'n')))},
        {413, Post("chat/publish", R"({"channel":"Ch1","text":")" + std::string(1025, 't') + "\"}")},
        {415, Post("time", "{}", "Content-Encoding: gzip\r\n")},
        {415, withType("application/jsonx")},
        {415, withType("application/json-seq")},
        {415, withType("text/plain; x=application/json")},
        {415, withType("")},
        // A nickname that passes for another, or for none.
        {400, Post("storage/save", R"({"key":"k","value":"v","nickname":"alice\u200b"})")},
        {400, Post("storage/save", R"({"key":"k","value":"v","nickname":"\u200b\u200b\u200b"})")},
        {400, Post("board/record", Score("1", R"(a\u061cb)"))},
        {400, Post("board/record", Score("1", R"(\ufeffa)"))},
        {400, Post("board/record", Score("1", R"(\u3164\u3164 )"))},
    };
    // The cases above are finished text and keep the old token; only those added below carry this
    // one.
    token.assign(64, '0');
    for (const char* operation :
         {"time", "access", "storage/load", "storage/save", "board/record", "board/top", "board/rank",
          "mail/list", "mail/use", "coupon/use", "chat/count", "chat/read", "chat/leave", "chat/publish"}) {
        // The body lacks fields that many of these operations need, such as the board of
        // board/record. An answer of 401 therefore shows that the token is checked before the
        // fields.
        cases.emplace_back(401, Post(operation, R"({"key":"k"})"));
    }

    for (const auto& [status, request, withholdsBody] : cases) {
        SCOPED_TRACE(request.substr(0, 250));
        const Response response = Send(request, withholdsBody);
        EXPECT_EQ(response.status, status);
        EXPECT_NE(response.body.Text("message"), "");
    }
    // Compared inside EXPECT_TRUE, so that a failure does not print the bytes of the database.
    EXPECT_TRUE(contents() == before);
    // Past the type, to the token.
    EXPECT_EQ(Send(withType("Application/JSON ; charset=utf-8")).status, kUnauthorized);
}

// A client that sends its body without waiting to hear whether it is wanted, as the game does, still hears
// why it was refused: the service reads and drops what follows its answer, where closing at once would reset
// the connection under the client's writing.
TEST_F(HostileClientTest, ARefusalIsHeardWhileTheBodyFollowsIt) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"time", 100'000}, {"storage/save", kMaxBodyBytes}, {"storage/save", 3 * kMaxBodyBytes}};
    for (const auto& [operation, size] : cases) {
        SCOPED_TRACE(fmt::format("{} of {} bytes", operation, size));
        // Named in full because the fixture's own Post hides it, and that one builds a request
        // without sending it.
        EXPECT_EQ(online::Post(server.Port(), operation, std::string(size, 'v'), token).status, 413);
    }
}

TEST_F(HostileClientTest, OnePlayerCannotKeepRecordsWithoutEnd) {
    const auto save = [&](int key) {
        return Send(Post("storage/save", fmt::format(R"({{"key":"{}","value":"v","nickname":"n"}})", key)))
            .status;
    };
    for (int key = 0; key < 64; ++key) ASSERT_EQ(save(key), 200);
    // The 65th key is refused, while saving over a key that exists still works at the limit, as
    // the next line checks.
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
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    base::Random random(1);
    for (int i = 0, count = MutationCount(); i < count && !HasFailure(); ++i) {
        const auto& [operation, body] = requests[i % std::size(requests)];
        // Odd turns damage the whole request, head included; even turns damage only the body, so
        // that the length still fits and the damage gets past the HTTP parsing. As there are nine
        // requests, an odd number, each gets both kinds in turn: sign-in has its body damaged at i
        // = 0 and its whole text at i = 9.
        const std::string request =
            i % 2 ? Mutated(Post(operation, body), random) : Post(operation, Mutated(body, random));
        const int status = Send(request).status;
        // A refusal is fine, but a 5xx, or the 0 that Send gives for no answer, is a failure. Only
        // a request damaged down to nothing may go unanswered. The loop stops at the first
        // failure, so the request printed is the one that caused it.
        EXPECT_TRUE(status == 200 || status / 100 == 4 || request.empty()) << status << " for " << request;
    }
    EXPECT_EQ(Send(Post("time", "{}")).status, 200);
}

TEST_F(HostileClientTest, IdleConnectionsCostNoThreadAndEachAddressHasSixteen) {
    std::vector<int> sockets;
    for (int i = 0; i < 16; ++i) sockets.push_back(tests::ConnectFrom("127.0.0.2", server.Port()));
    const int seventeenth = tests::ConnectFrom("127.0.0.2", server.Port());
    // Zeroed, and filled to one byte less than its size, so that it always ends as a C string.
    char reply[512] = {};
    // Nothing has been sent on this connection, so the refusal comes on connecting.
    ASSERT_GT(recv(seventeenth, reply, sizeof reply - 1, 0), 0);
    EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 429"));
    EXPECT_THAT(reply, testing::HasSubstr("Retry-After: "));
    close(seventeenth);

    // Starts at 16 because that many sockets are already open, which makes `idle` the total.
    // CrowdAddress puts no more than sixteen on an address, so none of these should meet the limit
    // just shown.
    for (int i = 16, idle = SocketsUpTo(2000); i < idle; ++i) {
        sockets.push_back(tests::ConnectFrom(CrowdAddress(i), server.Port()));
        ASSERT_GE(sockets.back(), 0);
    }

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Send(Post("signin", signIn)).status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // With up to 2000 connections open, a thread for each would go far past this.
    EXPECT_LT(ThreadsOf(server.Pid()), 32);
    char byte;
    // -1 means open with nothing to read; 0 would mean that the service had closed it.
    EXPECT_EQ(recv(sockets.back(), &byte, 1, MSG_DONTWAIT), -1) << "an idle connection was closed early";
    for (int fd : sockets) close(fd);
}

TEST_F(HostileClientTest, LargeBodiesHeldAtOnceStayWithinABudget) {
    // The head of the largest save, whose body the service says it wants, or not.
    const auto hold = [&](const std::string& from) {
        const int fd = tests::ConnectFrom(from, server.Port());
        const timeval patience{3, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        // With Expect: 100-continue the client waits for leave before it sends the body. A reply
        // of 100 means the service has accepted the body's size, and as the body is not sent, that
        // room stays taken until the connection closes.
        const std::string head = fmt::format(
            "POST /v1/storage/save HTTP/1.1\r\nAuthorization: Bearer {}\r\nContent-Type: application/json\r\n"
            "Content-Length: {}\r\nExpect: 100-continue\r\n\r\n",
            token, kMaxBodyBytes);
        send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        char reply[512] = {};
        recv(fd, reply, sizeof reply - 1, 0);
        return std::pair{fd, std::string(reply)};
    };
    // An address may hold a quarter of the budget, and four hold it all.
    std::vector<int> held;
    for (int address = 1; address <= 4; ++address) {
        for (int i = 0; i < 5; ++i) {
            auto [fd, reply] = hold(fmt::format("127.0.6.{}", address));
            // Each address gets four bodies accepted and its fifth refused, so the four addresses
            // together hold sixteen.
            EXPECT_THAT(reply, testing::StartsWith(i < 4 ? "HTTP/1.1 100" : "HTTP/1.1 503"));
            held.push_back(fd);
        }
    }
    // This address holds nothing yet, so only the total can be the reason for the refusal. The
    // small request further down still gets through, because its body is two bytes.
    const auto [refused, reply] = hold("127.0.0.1");
    EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 503"));
    EXPECT_THAT(reply, testing::HasSubstr("Retry-After: 1"));
    close(refused);
    EXPECT_EQ(Send(Post("time", "{}")).status, 200);

    for (int fd : held) close(fd);
    std::string again;
    // The service learns of the closed connections a little later, so this asks up to 100 times,
    // 10 ms apart. Each try closes its own connection, or the tries would themselves fill the
    // address's share.
    for (int tries = 0; tries < 100 && !again.starts_with("HTTP/1.1 100"); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto [fd, reply] = hold("127.0.0.1");
        again = reply;
        close(fd);
    }
    EXPECT_THAT(again, testing::StartsWith("HTTP/1.1 100"));
}

// As many reads of one account as may queue for the service at once: two wait for news, as the game's reads
// do at most, and the rest are answered at once. None holds the service meanwhile.
TEST_F(HostileClientTest, ChatReadsWaitForNewsWithoutHoldingTheService) {
    // The wait of 20 seconds is longer than the 5 seconds of patience below, so a read that the
    // news fails to wake shows as a missing reply.
    const std::string read = Post("chat/read", R"({"channel":"Ch1","after":0,"limit":10,"wait":20})");
    std::vector<int> readers;
    for (int i = 0, count = SocketsUpTo(2000); i < count; ++i) {
        readers.push_back(tests::ConnectFrom(CrowdAddress(i), server.Port()));
        send(readers.back(), read.data(), read.size(), MSG_NOSIGNAL);
    }
    EXPECT_EQ(Send(Post("time", "{}")).status, 200);
    // Gives the service time to take up the queued reads, so that the line is published while two
    // are waiting and the others have been answered without it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Send(Post("chat/publish", R"({"channel":"Ch1","text":"news"})")).status, 200);
    int withNews = 0;
    for (const int fd : readers) {
        const timeval patience{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        std::string reply;
        char buffer[4096];
        // The connection stays open after the answer, so the end is recognised by the closing
        // brace of the JSON body and not by a close.
        for (ssize_t size = 0; !reply.ends_with("}") && (size = recv(fd, buffer, sizeof buffer, 0)) > 0;)
            reply.append(buffer, size);
        EXPECT_THAT(reply, testing::HasSubstr(R"("state":"success")"));
        // The reads answered at once also report success, but with no message in them, so only the
        // text tells the two that waited from the rest.
        withNews += reply.find(R"("text":"news")") != std::string::npos;
        close(fd);
    }
    EXPECT_EQ(withNews, 2);
    // A wait of 26 seconds is refused outright and not shortened to one that is allowed.
    EXPECT_EQ(Send(Post("chat/read", R"({"channel":"Ch1","after":0,"limit":10,"wait":26})")).status, 400);
}

}  // namespace
}  // namespace online
