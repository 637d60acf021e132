// The hosted service under loads that the game's own players make: a chat at its capacity, and writes while
// another process holds the database.
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <poll.h>
#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "Samples.h"
#include "base/TempFolder.h"
#include "support/Loopback.h"
#include "support/LoopbackServer.h"
#include "support/RawHttp.h"

namespace bench {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// The players share loopback's one address, as behind a proxy; the limits per account stay the service's.
const std::vector<std::string> kBehindAProxy = {"--connections-per-address", "0", "--address-rate", "0",
                                                "--new-accounts-per-hour",   "0"};

// One kept-alive connection, as the game's client keeps one.
class Client final {
public:
    explicit Client(int port, std::string token = {})
        : port_(port), fd_(tests::ConnectFrom("127.0.0.1", port)), token_(std::move(token)) {}
    Client(const Client&) = delete;
    ~Client() { close(fd_); }

    // The status, or 0 for no answer. After a refusal, which closes the connection, the next request opens
    // another.
    int Post(const std::string& operation, const Json& fields, Json* answer = nullptr) {
        const auto [status, body] = tests::Exchange(fd_, tests::RawRequest(operation, fields.dump(), token_));
        if (answer) *answer = Json::parse(body, nullptr, false);
        if (status != 200) {
            close(fd_);
            fd_ = tests::ConnectFrom("127.0.0.1", port_);
        }
        return status;
    }

    std::string SignIn(int account) {
        Json answer;
        Post("signin", {{"secret", fmt::format("{:064x}", account + 1)}}, &answer);
        return token_ = answer.value("token", "");
    }

private:
    int port_;
    int fd_;
    std::string token_;
};

struct Tally {
    std::mutex mutex;
    Samples delivery;
    long lines = 0;
    long refusals = 0;

    void Add(double seconds) {
        const std::lock_guard lock(mutex);
        delivery.Add(seconds);
    }
};

double NowSeconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// `players` in the two channels, half in each, who say a line every `lineSeconds` and read as the game's
// window does: a read that waits, asked again as soon as it is answered.
void Chat(int players, double seconds, double lineSeconds, Tally& tally) {
    const tests::TempFolder folder;
    const tests::LoopbackServer server(folder.Path() / "Service.db", 0, kBehindAProxy);
    std::atomic<bool> isOver = false;
    std::vector<std::jthread> threads;
    for (int i = 0; i < players; ++i) {
        threads.emplace_back([&, i] {
            Client reader(server.Port());
            const std::string token = reader.SignIn(i);
            const std::string channel = i % 2 == 0 ? "Ch1" : "Ch2";
            std::jthread speaker([&, token, i] {
                Client client(server.Port(), token);
                // Spread over the first interval, and then at the player's pace.
                std::this_thread::sleep_for(std::chrono::duration<double>(2 + lineSeconds * i / players));
                while (!isOver) {
                    const int status =
                        client.Post("chat/publish",
                                    {{"channel", channel}, {"text", fmt::format("{:.6f}", NowSeconds())}});
                    if (status != 200) ++tally.refusals;
                    std::this_thread::sleep_for(std::chrono::duration<double>(lineSeconds));
                }
            });
            std::int64_t last = 0;
            bool hasJoined = false;
            while (!isOver) {
                Json answer;
                Json fields = {{"channel", channel}, {"after", last}, {"limit", 100}};
                if (hasJoined) fields["wait"] = 10;
                if (reader.Post("chat/read", fields, &answer) != 200) {
                    ++tally.refusals;
                    std::this_thread::sleep_for(3s);
                    continue;
                }
                const double now = NowSeconds();
                if (hasJoined) {
                    for (const Json& message : answer["messages"]) {
                        tally.Add(now - std::stod(message.value("text", "0")));
                        ++tally.lines;
                    }
                }
                hasJoined = true;
                last = answer.value("last", last);
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    isOver = true;
}

// A chat as full as the game lets it be, each player saying a line every 2 s: 50 lines a second.
void HostedChat(benchmark::State& state) {
    for (auto _ : state) {
        Tally full;
        Chat(100, 30, 2, full);
        Tally pair;
        Chat(2, 10, 2, pair);
        state.counters = {{"lines_delivered", static_cast<double>(full.lines)},
                          {"refusals", static_cast<double>(full.refusals)},
                          {"delivery_p99_ms", full.delivery.Percentile(99) * 1e3},
                          {"delivery_median_ms", full.delivery.Percentile(50) * 1e3},
                          {"baseline_two_players_p99_ms", pair.delivery.Percentile(99) * 1e3},
                          {"baseline_refusals", static_cast<double>(pair.refusals)}};
    }
}

BENCHMARK(HostedChat)->Iterations(1)->Unit(benchmark::kSecond);

// Holds the database's write lock from a connection of its own, as another process may.
class WriteLock final {
public:
    explicit WriteLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // Past the service's own write of the moment.
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    WriteLock(const WriteLock&) = delete;
    ~WriteLock() { sqlite3_close_v2(db_); }

private:
    sqlite3* db_ = nullptr;
};

struct Busy {
    std::mutex mutex;
    Samples readsUnheld;
    Samples readsHeld;
    Samples refusals;
    double latestRefusal = 0;
    Samples burstRefusals;
    double latestBurstRefusal = 0;
    long acknowledged = 0;
    long lost = 0;
    long wroteAnyway = 0;
    // Writes that waited past their second and then were done.
    long lateCommits = 0;
    long unanswered = 0;

    void Refused(double seconds) {
        refusals.Add(seconds);
        latestRefusal = std::max(latestRefusal, seconds);
    }
};

std::string RawRequest(const std::string& operation, const Json& fields, const std::string& token,
                       bool closes = false) {
    return tests::RawRequest(operation, fields.dump(), token, closes);
}

std::string SaveRequest(const std::string& token, const std::string& key, bool closes) {
    return RawRequest("storage/save", {{"key", key}, {"value", key}, {"nickname", "n"}}, token, closes);
}

int Exchange(int fd, const std::string& request) {
    return tests::Exchange(fd, request).first;
}

// Many writes sent at once, each on a connection of its own: the answers' statuses and times.
std::vector<std::pair<int, double>> Burst(int port, const std::vector<std::string>& tokens, int count) {
    std::vector<pollfd> fds;
    std::vector<std::string> replies(count);
    std::vector<Clock::time_point> sent;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i) {
        const std::string request = SaveRequest(tokens[i % tokens.size()], fmt::format("burst{}", i), true);
        const int fd = tests::ConnectFrom("127.0.0.1", port);
        sent.push_back(Clock::now());
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        fds.push_back({fd, POLLIN, 0});
    }
    std::vector<std::pair<int, double>> answers(count, {0, 0});
    for (int open = count; open > 0 && SecondsSince(start) < 20;) {
        poll(fds.data(), fds.size(), 100);
        for (int i = 0; i < count; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t size = recv(fds[i].fd, buffer, sizeof buffer, 0);
            if (size > 0) {
                replies[i].append(buffer, size);
                if (answers[i].first == 0 && replies[i].size() >= 12)
                    answers[i] = {std::atoi(replies[i].c_str() + 9), SecondsSince(sent[i])};
                continue;
            }
            close(fds[i].fd);
            fds[i].fd = -1;
            --open;
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) close(fd.fd);
    }
    return answers;
}

// 20 writers save five records a second each, and 5 readers read five times a second, for 10 s; from the
// 3rd second to the 8th another process holds the database. Halfway through, 2,000 writes come at once.
void HoldTheDatabase(bool holds, int burst, Busy& busy) {
    constexpr int kWriters = 20;
    constexpr int kReaders = 5;
    tests::RaiseOpenFileLimit();
    const tests::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "Service.db";
    const tests::LoopbackServer server(file, 0, kBehindAProxy);
    std::vector<std::string> tokens;
    for (int i = 0; i < kWriters + kReaders; ++i) tokens.push_back(Client(server.Port()).SignIn(i));
    std::vector<std::string> burstTokens;
    for (int i = 0; i < 125; ++i) burstTokens.push_back(Client(server.Port()).SignIn(1000 + i));

    const Clock::time_point start = Clock::now();
    const auto isHeld = [&] { return holds && SecondsSince(start) >= 3 && SecondsSince(start) < 8; };
    std::vector<std::vector<std::pair<std::string, int>>> written(kWriters);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < kWriters; ++i) {
            threads.emplace_back([&, i] {
                // In raw bytes, to time the answer's head: a client may linger on a refused connection.
                int fd = -1;
                for (int n = 0; SecondsSince(start) < 10; ++n) {
                    const std::string key = fmt::format("k{}", n);
                    const Clock::time_point asked = Clock::now();
                    if (fd < 0) fd = tests::ConnectFrom("127.0.0.1", server.Port());
                    const int status = Exchange(fd, SaveRequest(tokens[i], key, false));
                    const double seconds = SecondsSince(asked);
                    written[i].emplace_back(key, status);
                    if (status != 200) {
                        close(fd);
                        fd = -1;
                    }
                    if (status == 503) {
                        const std::lock_guard lock(busy.mutex);
                        busy.Refused(seconds);
                    }
                    std::this_thread::sleep_until(asked + 200ms);
                }
                if (fd >= 0) close(fd);
            });
        }
        for (int i = 0; i < kReaders; ++i) {
            threads.emplace_back([&, i] {
                const int fd = tests::ConnectFrom("127.0.0.1", server.Port());
                const std::pair<const char*, Json> reads[] = {
                    {"time", Json::object()},
                    {"chat/read", {{"channel", "Ch1"}, {"after", 0}, {"limit", 10}}},
                    {"storage/load", {{"key", "k0"}}},
                    {"mail/list", Json::object()},
                };
                for (int n = 0; SecondsSince(start) < 10; ++n) {
                    const auto& [operation, fields] = reads[n % std::size(reads)];
                    const std::string request = RawRequest(operation, fields, tokens[kWriters + i]);
                    const bool wasHeld = isHeld();
                    const double seconds = SecondsFor([&] { Exchange(fd, request); });
                    const std::lock_guard lock(busy.mutex);
                    (wasHeld && isHeld() ? busy.readsHeld : busy.readsUnheld).Add(seconds);
                    std::this_thread::sleep_for(200ms);
                }
                close(fd);
            });
        }
        std::this_thread::sleep_for(3s);
        {
            std::optional<WriteLock> lock;
            if (holds) lock.emplace(file);
            std::this_thread::sleep_for(2s);
            for (const auto& [status, seconds] : Burst(server.Port(), burstTokens, burst)) {
                const std::lock_guard guard(busy.mutex);
                if (status == 0) ++busy.unanswered;
                if (status == 503) busy.burstRefusals.Add(seconds);
                if (status == 503) busy.latestBurstRefusal = std::max(busy.latestBurstRefusal, seconds);
                if (status == 200 && seconds > 1.3) ++busy.lateCommits;
            }
            std::this_thread::sleep_until(start + 8s);
        }
    }
    // Every write that was acknowledged is kept, and none that was refused.
    for (int i = 0; i < kWriters; ++i) {
        const int fd = tests::ConnectFrom("127.0.0.1", server.Port());
        for (const auto& [key, status] : written[i]) {
            const int found = Exchange(fd, RawRequest("storage/load", {{"key", key}}, tokens[i]));
            busy.acknowledged += status == 200;
            busy.lost += status == 200 && found != 200;
            busy.wroteAnyway += status == 503 && found == 200;
        }
        close(fd);
    }
}

void HostedBusyDatabase(benchmark::State& state) {
    for (auto _ : state) {
        Busy held;
        HoldTheDatabase(true, 2000, held);
        Busy unheld;
        HoldTheDatabase(false, 0, unheld);
        state.counters = {{"held_reads_p99_ms", held.readsHeld.Percentile(99) * 1e3},
                          {"reads_beside_p99_ms", held.readsUnheld.Percentile(99) * 1e3},
                          {"baseline_unheld_reads_p99_ms", unheld.readsUnheld.Percentile(99) * 1e3},
                          {"answers_503", static_cast<double>(held.refusals.Count())},
                          {"latest_503_s", held.latestRefusal},
                          {"p99_503_s", held.refusals.Percentile(99)},
                          {"burst_503", static_cast<double>(held.burstRefusals.Count())},
                          {"burst_latest_503_s", held.latestBurstRefusal},
                          {"burst_p99_503_s", held.burstRefusals.Percentile(99)},
                          {"acknowledged", static_cast<double>(held.acknowledged)},
                          {"lost", static_cast<double>(held.lost)},
                          {"wrote_anyway", static_cast<double>(held.wroteAnyway)},
                          {"late_commits", static_cast<double>(held.lateCommits)},
                          {"unanswered", static_cast<double>(held.unanswered)}};
    }
}

BENCHMARK(HostedBusyDatabase)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
