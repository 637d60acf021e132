#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "Samples.h"
#include "base/Assets.h"
#include "base/TempFolder.h"
#include "online/Backend.h"
#include "online/Chat.h"
#include "online/Identity.h"
#include "online/Protocol.h"
#include "online/Services.h"
#include "support/IdleFlood.h"
#include "support/LoopbackServer.h"

namespace bench {
namespace {

struct Outcome {
    Samples answers;
    int errors = 0;
    int chatLines = 0;
};

// Signs in, joins the chat, and once a second says a line, records a score and reads the board.
class Player final : public online::ChatListener {
public:
    Player(const online::ServicesConfig& config, Outcome& outcome)
        : board_(config.settings.boards.highestStage), outcome_(outcome), services_(config) {
        online::Identity& identity = services_.GetIdentity();
        identity.Authenticate(
            [&](bool) { identity.SignIn(identity.IdToken(), [&](auto&) { chat_->Connect(); }); });
    }

    void Play(double seconds, double firstTurn) {
        const Clock::time_point start = Clock::now();
        for (double last = 0, turn = firstTurn; last < seconds;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const double now = SecondsSince(start);
            services_.Pump(now - std::exchange(last, now), [](const online::Event& event) { event(); });
            chat_->Service();
            if (now > turn) TakeTurn(static_cast<int>(++turn));
        }
    }

    void OnConnected() override { chat_->Subscribe("Ch1", 0, 10); }
    void OnDisconnected() override { ++outcome_.errors; }
    void OnGetMessages(const std::string&, const Texts&, const Texts& lines) override {
        outcome_.chatLines += static_cast<int>(lines.size());
    }

private:
    void TakeTurn(int score) {
        const auto note = [this, asked = Clock::now()](const online::Answer& answer) {
            outcome_.answers.Add(SecondsSince(asked));
            outcome_.errors += !answer.Succeeded();
        };
        outcome_.errors += !chat_->Publish("Ch1", "안녕하세요");
        services_.GetBackend().RecordScore(board_, score, "HighestStageRank", note);
        services_.GetBackend().TopList(board_, 50, note);
    }

    std::string board_;
    Outcome& outcome_;
    online::Services services_;
    std::unique_ptr<online::ChatClient> chat_ = services_.MakeChatClient(*this);
};

Outcome Host(int players, double seconds) {
    constexpr double kSignInSeconds = 2;
    const tests::TempFolder folder;
    // The players share loopback's one address, as players behind a proxy share its address; the limits per
    // address are then the proxy's, and only those per account are the service's.
    const tests::LoopbackServer server(
        folder.Path() / "Service.db", 0,
        {"--connections-per-address", "0", "--address-rate", "0", "--new-accounts-per-hour", "0"});
    const base::Settings settings = base::Settings::Load(base::Assets());
    std::vector<Outcome> outcomes(players);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < players; ++i) {
            threads.emplace_back([&, i] {
                Player({folder.Path() / std::to_string(i), server.Url(), settings}, outcomes[i])
                    .Play(kSignInSeconds + seconds, kSignInSeconds + 1.0 * i / players);
            });
        }
    }
    Outcome all;
    for (const Outcome& outcome : outcomes) {
        all.answers.Add(outcome.answers);
        all.errors += outcome.errors;
        all.chatLines += outcome.chatLines;
    }
    return all;
}

void HostedService(benchmark::State& state) {
    for (auto _ : state) {
        Outcome crowd = Host(100, 30);
        state.counters = {{"answers", crowd.answers.Count()},
                          {"chat_lines", crowd.chatLines},
                          {"errors", crowd.errors},
                          {"p99_ms", crowd.answers.Percentile(99) * 1e3},
                          {"baseline_one_player_p99_ms", Host(1, 5).answers.Percentile(99) * 1e3}};
    }
}

BENCHMARK(HostedService)->Iterations(1)->Unit(benchmark::kSecond);

struct CrowdOutcome {
    long signedIn = 0;
    long answers = 0;
    long errors = 0;
    long signInErrors = 0;
    // Chat reads that waited for news, whose time is the news'.
    long waits = 0;
    int hostile = 0;
    double peakResidentMb = 0;
    // Answers per tenth of a millisecond.
    std::map<long, long> tenths;

    double PercentileMs(int percent) const {
        long left = answers * percent / 100;
        for (const auto& [tenth, count] : tenths) {
            if ((left -= count) < 0) return static_cast<double>(tenth) / 10;
        }
        return tenths.empty() ? std::nan("") : static_cast<double>(tenths.rbegin()->first) / 10;
    }
};

double PeakResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// `players` play for `seconds` once all have signed in, from processes of their own, while each of
// `hostileAddresses` holds 16 connections that ask nothing. The service keeps its limits per address.
struct CrowdPlay {
    int chatWaitSeconds = 0;
    bool everyoneChats = false;
    // Addresses of 16 readers each, of one account, that wait for chat news and ask again at once.
    int waiterAddresses = 0;
    // Who read and talk in the chat whether or not the game would let them in, a line every 10 s.
    int chatters = 0;
};

// One crowd process's share of the outcome.
struct CrowdShare {
    long answers = 0, errors = 0, signInErrors = 0, waits = 0, chatFull = 0;
    std::map<long, long> tenths;
};

class CrowdProcess final {
public:
    CrowdProcess(int port, int first, int count, double seconds, double arrivalSeconds, const CrowdPlay& play,
                 std::vector<std::string> more)
        : process_(DRAVIK_CROWD_PROGRAM,
                   Arguments(port, first, count, seconds, arrivalSeconds, play, std::move(more))) {}

    long Ready() {
        std::istringstream line(process_.ReadLine());
        std::string word;
        long signedIn = 0;
        line >> word >> signedIn;
        if (word != "ready") throw std::runtime_error("a crowd did not start");
        return signedIn;
    }
    void Play() { process_.WriteLine("play"); }
    CrowdShare Result() {
        CrowdShare share;
        std::istringstream result(process_.ReadLine());
        std::string word;
        result >> word >> share.answers >> share.errors >> share.signInErrors >> share.waits >>
            share.chatFull;
        std::istringstream histogram(process_.ReadLine());
        histogram >> word;
        for (std::string entry; histogram >> entry;) {
            const std::size_t colon = entry.find(':');
            share.tenths[std::stol(entry.substr(0, colon))] += std::stol(entry.substr(colon + 1));
        }
        return share;
    }

private:
    static std::vector<std::string> Arguments(int port, int first, int count, double seconds,
                                              double arrivalSeconds, const CrowdPlay& play,
                                              std::vector<std::string> more) {
        std::vector<std::string> arguments = {"--port",
                                              std::to_string(port),
                                              "--first",
                                              std::to_string(first),
                                              "--players",
                                              std::to_string(count),
                                              "--seconds",
                                              std::to_string(seconds),
                                              "--arrival-seconds",
                                              std::to_string(arrivalSeconds),
                                              "--chat-wait",
                                              std::to_string(play.chatWaitSeconds),
                                              "--everyone-chats",
                                              std::to_string(play.everyoneChats)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    tests::ChildProcess process_;
};

void Add(CrowdOutcome& outcome, const CrowdShare& share) {
    outcome.answers += share.answers;
    outcome.errors += share.errors;
    outcome.signInErrors += share.signInErrors;
    outcome.waits += share.waits;
    for (const auto& [tenth, count] : share.tenths) outcome.tenths[tenth] += count;
}

struct CrowdOutcomes {
    CrowdOutcome players;
    // One player who arrives while the others play.
    CrowdOutcome newcomer;
    long chatFull = 0;
    long waiterErrors = 0;
    long chatterErrors = 0;
    long chatterAnswers = 0;
};

CrowdOutcomes Crowd(int players, double seconds, int hostileAddresses, const CrowdPlay& play) {
    constexpr int kPlayersPerProcess = 2500;
    constexpr double kArrivalsPerSecond = 200;
    constexpr int kHostilePerAddress = 16;
    tests::RaiseOpenFileLimit();
    const tests::TempFolder folder;
    const tests::LoopbackServer server(folder.Path() / "Service.db");
    std::optional<tests::IdleFlood> flood;
    if (hostileAddresses > 0) {
        flood.emplace(server.Port(), hostileAddresses, kHostilePerAddress);
        for (const auto until = Clock::now() + std::chrono::seconds(10);
             flood->Open() < hostileAddresses * kHostilePerAddress && Clock::now() < until;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Players, then the waiters, 16 to an address, then the chatters; each kind from its own addresses.
    std::vector<std::unique_ptr<CrowdProcess>> crowds;
    std::vector<int> roles;
    const auto spawn = [&](int role, int count, int perAddress, int waitSeconds, double arrivalSeconds) {
        CrowdPlay asked = play;
        asked.chatWaitSeconds = waitSeconds;
        // Whole addresses to each process.
        const int perProcess = kPlayersPerProcess - kPlayersPerProcess % perAddress;
        for (int first = 0; first < count; first += perProcess) {
            crowds.push_back(std::make_unique<CrowdProcess>(
                server.Port(), first, std::min(perProcess, count - first), seconds, arrivalSeconds, asked,
                std::vector<std::string>{"--role", std::to_string(role), "--block",
                                         std::to_string(1 + 2 * role), "--per-address",
                                         std::to_string(perAddress), "--line-seconds", "10",
                                         "--measure-sign-in", std::to_string(players == 1)}));
            roles.push_back(role);
        }
    };
    const double arrivalSeconds = players / kArrivalsPerSecond;
    spawn(0, players, 2, play.chatWaitSeconds, arrivalSeconds);
    spawn(1, play.waiterAddresses * 16, 16, online::kMostChatWaitSeconds, arrivalSeconds);
    spawn(2, play.chatters, 2, online::kRealTimeChatWaitSeconds, arrivalSeconds);
    CrowdOutcomes outcomes;
    for (auto& crowd : crowds) {
        const long signedIn = crowd->Ready();
        if (roles[&crowd - crowds.data()] == 0) outcomes.players.signedIn += signedIn;
    }
    for (auto& crowd : crowds) crowd->Play();
    // Halfway through, one more player arrives, signs in and plays for the rest.
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds / 2));
    CrowdProcess newcomer(server.Port(), 0, 1, seconds / 2, 0, play,
                          {"--block", "7", "--measure-sign-in", "1"});
    outcomes.newcomer.signedIn = newcomer.Ready();
    newcomer.Play();
    Add(outcomes.newcomer, newcomer.Result());
    for (std::size_t i = 0; i < crowds.size(); ++i) {
        const CrowdShare share = crowds[i]->Result();
        outcomes.chatFull += share.chatFull;
        if (roles[i] == 0) Add(outcomes.players, share);
        if (roles[i] == 1) outcomes.waiterErrors += share.errors;
        if (roles[i] == 2) outcomes.chatterErrors += share.errors;
        if (roles[i] == 2) outcomes.chatterAnswers += share.answers;
    }
    outcomes.players.hostile = flood ? flood->Open() : 0;
    outcomes.players.peakResidentMb = PeakResidentMb(server.Pid());
    return outcomes;
}

// Set DRAVIK_CROWD_PLAYERS, DRAVIK_CROWD_SECONDS and DRAVIK_CROWD_HOSTILE (addresses) to run it smaller;
// DRAVIK_CROWD_EVERYONE_CHATS=1 lets every player into the chat, past the game's hundred.
// DRAVIK_CROWD_WAITERS (addresses of 16 waiting readers) and DRAVIK_CROWD_CHATTERS add the chat's crowds.
void HostedCrowd(benchmark::State& state) {
    const int players = Setting("DRAVIK_CROWD_PLAYERS", 10'000);
    const int seconds = Setting("DRAVIK_CROWD_SECONDS", 60);
    const int hostile = Setting("DRAVIK_CROWD_HOSTILE", 500);
    const CrowdPlay play{
        .chatWaitSeconds = Setting("DRAVIK_CROWD_CHAT_WAIT", online::kRealTimeChatWaitSeconds),
        .everyoneChats = Setting("DRAVIK_CROWD_EVERYONE_CHATS", 0) != 0,
        .waiterAddresses = Setting("DRAVIK_CROWD_WAITERS", 1250),
        .chatters = Setting("DRAVIK_CROWD_CHATTERS", 2000)};
    for (auto _ : state) {
        const CrowdOutcome alone = Crowd(1, seconds, 0, {.chatWaitSeconds = play.chatWaitSeconds}).players;
        const CrowdOutcomes all = Crowd(players, seconds, hostile, play);
        const CrowdOutcome& crowd = all.players;
        state.counters = {
            {"players", static_cast<double>(crowd.signedIn)},
            {"answers", static_cast<double>(crowd.answers)},
            {"chat_waits", static_cast<double>(crowd.waits)},
            {"errors", static_cast<double>(crowd.errors)},
            {"signin_errors", static_cast<double>(crowd.signInErrors)},
            {"p99_ms", crowd.PercentileMs(99)},
            {"median_ms", crowd.PercentileMs(50)},
            {"newcomer_p99_ms", all.newcomer.PercentileMs(99)},
            {"newcomer_errors", static_cast<double>(all.newcomer.errors + all.newcomer.signInErrors)},
            {"chat_full_refusals", static_cast<double>(all.chatFull)},
            {"waiter_errors", static_cast<double>(all.waiterErrors)},
            {"chatter_answers", static_cast<double>(all.chatterAnswers)},
            {"chatter_errors", static_cast<double>(all.chatterErrors)},
            {"peak_resident_mb", crowd.peakResidentMb},
            {"hostile_connections", crowd.hostile},
            {"baseline_one_player_p99_ms", alone.PercentileMs(99)},
            {"baseline_peak_resident_mb", alone.peakResidentMb}};
    }
}

BENCHMARK(HostedCrowd)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
