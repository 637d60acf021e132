#include <benchmark/benchmark.h>

#include <thread>

#include "Samples.h"
#include "base/Assets.h"
#include "base/TempFolder.h"
#include "online/Backend.h"
#include "online/Chat.h"
#include "online/Identity.h"
#include "online/Services.h"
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
    const tests::LoopbackServer server(folder.Path() / "Service.db", 0,
                                       {"--connections-per-address", "0", "--address-rate", "0"});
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

}  // namespace
}  // namespace bench
