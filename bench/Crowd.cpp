// Plays many players against the hosted service from one process, each on one kept-alive connection from
// its own loopback address, as the game asks: its sign-in, then chat reads twice a second and now and then a
// line, the ranking, the post box and a save. It speaks in lines on standard input and output:
//   ready SIGNED_IN          once every player has signed in or given up
//   play                     (read) starts the measured play
//   result ANSWERS ERRORS SIGN_IN_ERRORS   after it, then the answers' times as `hist MS_TENTHS:COUNT ...`
#include <fmt/core.h>
#include <sys/epoll.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "base/Assets.h"
#include "base/Settings.h"
#include "support/IdleFlood.h"

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// The game's own pace and limits.
constexpr double kChatPollSeconds = 0.5;
constexpr double kClientIdleSeconds = 3;
constexpr double kTimeLimitSeconds = 15;
constexpr int kTopListLength = 50;
constexpr int kHistoryAtLogin = 10;
constexpr int kNoLimit = std::numeric_limits<int>::max();
constexpr const char* kRecords[] = {
    "EquipDic",    "RuneDic",       "NextVersion",    "MercenaryDataList",  "ArtifactDataList",
    "PetDataList", "RuneDataList",  "EquipDataList",  "HeroData",           "PlayerData",
    "SkillList",   "QuestDataList", "AchiveDataList", "TimeChestBoxDataDic"};
// How often a player in play opens the ranking, the post box and the options' save, and says a line.
constexpr double kPanelSeconds = 60;
constexpr double kLineSeconds = 300;
constexpr std::size_t kMaxBucket = 300'000;  // tenths of a millisecond: 30 s

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Options {
    int port = 0;
    int first = 0;
    int players = 1;
    int perAddress = 2;
    double seconds = 60;
    double arrivalSeconds = 0;
};

struct Asked {
    std::string operation;
    Json fields;
};

struct Tally {
    std::vector<std::uint32_t> tenths = std::vector<std::uint32_t>(kMaxBucket + 1);
    long answers = 0;
    long errors = 0;
    long signInErrors = 0;

    void Add(double seconds) {
        ++answers;
        ++tenths[std::min<std::size_t>(kMaxBucket, static_cast<std::size_t>(seconds * 1e4))];
    }
};

class Crowd;

class Player final {
public:
    Player(Crowd& crowd, int index);

    void Arrive();
    void Tick(double now);
    void OnEvent(std::uint32_t events);
    void StartPlay(double now, std::mt19937& random);
    bool IsReady() const { return isReady_ || hasGivenUp_; }
    bool IsSignedIn() const { return !token_.empty(); }

private:
    void Ask(std::string operation, Json fields = Json::object()) {
        queue_.push_back({std::move(operation), std::move(fields)});
    }
    void SendNext(double now);
    void Connect();
    void Flush();
    void Drop();
    void Answer(int status, const std::string& body);
    void Fail(const std::string& why);
    void OpenRanking();
    void OpenPostBox();
    void SaveAll();

    Crowd& crowd_;
    int index_;
    std::string address_;
    std::string secret_;
    std::string nickname_;
    std::string user_;
    std::string token_;
    std::string channel_;
    std::int64_t lastId_ = 0;

    int fd_ = -1;
    bool isConnected_ = false;
    std::string out_;
    std::size_t outAt_ = 0;
    std::string in_;
    std::deque<Asked> queue_;
    std::optional<Asked> asked_;
    Clock::time_point sentAt_;
    double lastUse_ = -1e9;

    bool isReady_ = false;
    bool hasGivenUp_ = false;
    double nextPoll_ = 1e18;
    double nextRanking_ = 1e18;
    double nextPostBox_ = 1e18;
    double nextSave_ = 1e18;
    double nextLine_ = 1e18;
};

class Crowd final {
public:
    explicit Crowd(const Options& options) : options(options), poll(epoll_create1(EPOLL_CLOEXEC)) {
        const base::Settings settings = base::Settings::Load(base::Assets());
        boards = {settings.boards.totalTapCount, settings.boards.totalRebirth, settings.boards.highestStage,
                  settings.boards.loginDays};
        for (int i = 0; i < options.players; ++i) players.push_back(std::make_unique<Player>(*this, i));
    }

    int Run() {
        epoll_event input{EPOLLIN, {.u64 = kInput}};
        epoll_ctl(poll, EPOLL_CTL_ADD, STDIN_FILENO, &input);
        const double signInLimit = options.arrivalSeconds + 60;
        std::size_t arrived = 0;
        double lastTick = -1;
        bool saidReady = false;
        std::optional<double> playStart;
        std::mt19937 random(static_cast<unsigned>(options.first));
        std::vector<epoll_event> events(4096);
        for (;;) {
            const double now = Now();
            for (; arrived < players.size() && now >= options.arrivalSeconds * static_cast<double>(arrived) /
                                                          static_cast<double>(players.size());
                 ++arrived) {
                players[arrived]->Arrive();
            }
            if (now - lastTick >= 0.001) {
                lastTick = now;
                for (std::size_t i = 0; i < arrived; ++i) players[i]->Tick(now);
            }
            if (!saidReady && arrived == players.size() &&
                (std::ranges::all_of(players, [](const auto& p) { return p->IsReady(); }) ||
                 now > signInLimit)) {
                saidReady = true;
                const auto signedIn =
                    std::ranges::count_if(players, [](const auto& p) { return p->IsSignedIn(); });
                fmt::print("ready {}\n", signedIn);
                std::fflush(stdout);
            }
            if (playStart && now >= *playStart + options.seconds) break;
            // Bounded even if no one says play.
            if (!playStart && now > signInLimit + 120) return 1;

            const int ready = epoll_wait(poll, events.data(), static_cast<int>(events.size()), 2);
            for (int e = 0; e < ready; ++e) {
                if (events[e].data.u64 == kInput) {
                    char buffer[64];
                    if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) return 1;
                    if (!playStart) {
                        playStart = Now();
                        isPlaying = true;
                        for (auto& player : players) player->StartPlay(*playStart, random);
                    }
                    continue;
                }
                players[events[e].data.u64]->OnEvent(events[e].events);
            }
        }
        isPlaying = false;
        fmt::print("result {} {} {}\n", play.answers, play.errors, play.signInErrors);
        std::string line = "hist";
        for (std::size_t i = 0; i <= kMaxBucket; ++i) {
            if (play.tenths[i] > 0) line += fmt::format(" {}:{}", i, play.tenths[i]);
        }
        fmt::print("{}\n", line);
        std::fflush(stdout);
        for (const auto& [why, count] : failures) fmt::print(stderr, "crowd: {} x {}\n", why, count);
        return 0;
    }

    double Now() const { return SecondsSince(start); }

    void Note(double seconds) {
        if (isPlaying) play.Add(seconds);
    }
    void NoteFailure(const std::string& why) {
        ++(isPlaying ? play.errors : play.signInErrors);
        ++failures[why];
    }

    static constexpr std::uint64_t kInput = ~std::uint64_t{0};
    const Options options;
    const int poll;
    std::vector<std::string> boards;
    std::vector<std::unique_ptr<Player>> players;
    Clock::time_point start = Clock::now();
    bool isPlaying = false;
    Tally play;
    std::map<std::string, long> failures;
};

Player::Player(Crowd& crowd, int index) : crowd_(crowd), index_(index) {
    const int global = crowd.options.first + index;
    address_ = tests::LoopbackAddress(1, global / crowd.options.perAddress);
    secret_ = fmt::format("{:064x}", global + 1);
    nickname_ = fmt::format("User{}", 100'000'000 + global);
    channel_ = global % 2 == 0 ? "Ch1" : "Ch2";
}

// What the game asks from its start to the field, and then the chat's button.
void Player::Arrive() {
    Ask("signin", {{"secret", secret_}});
    Ask("storage/load", {{"key", "Version"}});
}

void Player::StartPlay(double now, std::mt19937& random) {
    std::uniform_real_distribution<double> panel(0, kPanelSeconds);
    std::uniform_real_distribution<double> line(0, 2 * kLineSeconds);
    nextRanking_ = now + panel(random);
    nextPostBox_ = now + panel(random);
    nextSave_ = now + panel(random);
    nextLine_ = now + line(random);
}

void Player::OpenRanking() {
    Ask("time");
    for (const std::string& board : crowd_.boards)
        Ask("board/top", {{"board", board}, {"limit", kTopListLength}});
    for (const std::string& board : crowd_.boards) Ask("board/rank", {{"board", board}});
}

void Player::OpenPostBox() {
    Ask("access");
    Ask("mail/list");
}

void Player::SaveAll() {
    for (std::size_t i = 0; i < std::size(kRecords); ++i) {
        // Some hundreds of bytes to some kilobytes, as the game's records are.
        const std::string value = "{\"v\":\"" + std::string(256 + (i * 577 + index_) % 6000, 'x') + "\"}";
        Ask("storage/save", {{"key", user_ + kRecords[i]}, {"value", value}, {"nickname", nickname_}});
    }
}

void Player::Tick(double now) {
    if (hasGivenUp_) return;
    if (asked_ && SecondsSince(sentAt_) > kTimeLimitSeconds) {
        Fail("no answer within 15 s to " + asked_->operation);
        Drop();
    }
    if (isReady_) {
        if (now >= nextPoll_) {
            nextPoll_ = 1e18;
            Ask("chat/read", {{"channel", channel_}, {"after", lastId_}, {"limit", kNoLimit}});
        }
        if (now >= nextLine_) {
            nextLine_ += 2 * kLineSeconds;
            Ask("chat/publish", {{"channel", channel_}, {"text", fmt::format("{}님 안녕하세요", index_)}});
        }
        if (now >= nextRanking_) {
            nextRanking_ += kPanelSeconds;
            OpenRanking();
        }
        if (now >= nextPostBox_) {
            nextPostBox_ += kPanelSeconds;
            OpenPostBox();
        }
        if (now >= nextSave_) {
            nextSave_ += kPanelSeconds;
            SaveAll();
        }
    }
    if (!asked_ && !queue_.empty()) SendNext(now);
}

void Player::SendNext(double now) {
    asked_ = std::move(queue_.front());
    queue_.pop_front();
    const bool needsToken = asked_->operation != "signin" && asked_->operation != "storage/load";
    const std::string body = asked_->fields.dump();
    out_ = fmt::format(
        "POST /v1/{} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: {}\r\n{}\r\n{}",
        asked_->operation, body.size(),
        needsToken || !token_.empty() ? "Authorization: Bearer " + token_ + "\r\n" : "", body);
    outAt_ = 0;
    in_.clear();
    // As the game's client, which leaves a connection that has been idle for a while.
    if (fd_ >= 0 && now - lastUse_ > kClientIdleSeconds) Drop();
    lastUse_ = now;
    sentAt_ = Clock::now();
    if (fd_ < 0) {
        Connect();
    } else {
        Flush();
    }
}

void Player::Connect() {
    fd_ = tests::ConnectFrom(address_, crowd_.options.port, /*isBlocking=*/false);
    if (fd_ < 0) return Fail("cannot connect");
    isConnected_ = false;
    epoll_event event{EPOLLIN | EPOLLOUT | EPOLLRDHUP, {.u64 = static_cast<std::uint64_t>(index_)}};
    epoll_ctl(crowd_.poll, EPOLL_CTL_ADD, fd_, &event);
}

void Player::Flush() {
    while (outAt_ < out_.size()) {
        const ssize_t sent =
            send(fd_, out_.data() + outAt_, out_.size() - outAt_, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            Fail("cannot send");
            return Drop();
        }
        outAt_ += static_cast<std::size_t>(sent);
    }
    epoll_event event{EPOLLIN | EPOLLRDHUP | (outAt_ < out_.size() ? EPOLLOUT : 0u),
                      {.u64 = static_cast<std::uint64_t>(index_)}};
    epoll_ctl(crowd_.poll, EPOLL_CTL_MOD, fd_, &event);
}

void Player::Drop() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
    isConnected_ = false;
}

void Player::OnEvent(std::uint32_t events) {
    if (fd_ < 0) return;
    if ((events & EPOLLOUT) && asked_) {
        isConnected_ = true;
        Flush();
        if (fd_ < 0) return;
    }
    if (!(events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR))) return;
    char buffer[16384];
    ssize_t got = 0;
    while ((got = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) in_.append(buffer, got);
    const bool isClosed = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);

    const std::size_t headEnd = in_.find("\r\n\r\n");
    if (asked_ && headEnd != std::string::npos) {
        std::string head = in_.substr(0, headEnd);
        std::ranges::transform(head, head.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::size_t lengthAt = head.find("\r\ncontent-length:");
        std::size_t length = 0;
        if (lengthAt != std::string::npos) {
            std::size_t at = lengthAt + 17;
            while (at < head.size() && head[at] == ' ') ++at;
            std::from_chars(head.data() + at, head.data() + head.size(), length);
        }
        if (in_.size() >= headEnd + 4 + length) {
            const int status = std::atoi(in_.c_str() + 9);
            const bool isLast = head.find("\r\nconnection: close") != std::string::npos;
            const std::string body = in_.substr(headEnd + 4, length);
            in_.erase(0, headEnd + 4 + length);
            crowd_.Note(SecondsSince(sentAt_));
            if (isLast) Drop();
            Answer(status, body);
            return;
        }
    }
    if (isClosed) {
        if (asked_) Fail("closed while asking " + asked_->operation);
        Drop();
    }
}

void Player::Fail(const std::string& why) {
    crowd_.NoteFailure(why);
    const bool wasSigningIn = asked_ && asked_->operation == "signin";
    asked_.reset();
    if (wasSigningIn) {
        hasGivenUp_ = true;
        queue_.clear();
    }
    // The chat tries again a little later, as the game's does.
    if (isReady_ && nextPoll_ > 1e17) nextPoll_ = crowd_.Now() + 3;
}

void Player::Answer(int status, const std::string& body) {
    const Json answer = Json::parse(body, nullptr, false);
    const std::string state = answer.is_object() ? answer.value("state", "") : "";
    Asked asked = std::move(*asked_);
    asked_.reset();
    if (status == 401 && asked.operation != "signin") {
        // An expired session: sign in again and ask once more, as the game does.
        queue_.push_front(std::move(asked));
        queue_.push_front({"signin", {{"secret", secret_}}});
        return;
    }
    if (!((status == 200 && state == "success") || (status == 404 && state == "not_found"))) {
        asked_ = std::move(asked);
        return Fail(fmt::format("{} to {}", status, asked_->operation));
    }
    const std::string& operation = asked.operation;
    if (operation == "signin") {
        const bool isFirst = token_.empty();
        token_ = answer.value("token", "");
        user_ = answer.value("user", "");
        if (!isFirst) return;
        // The play scene's start: first-start record, boards, post box, time, scores, and then the chat.
        Ask("storage/load", {{"key", user_ + "FirstStart"}});
        Ask("storage/save", {{"key", user_ + "FirstStart"}, {"value", "1"}, {"nickname", nickname_}});
        for (const std::string& board : crowd_.boards)
            Ask("board/top", {{"board", board}, {"limit", kTopListLength}});
        OpenPostBox();
        Ask("time");
        int score = 1 + index_ % 997;
        for (const std::string& board : crowd_.boards) {
            Ask("board/record",
                {{"board", board}, {"score", score++}, {"label", "Rank"}, {"nickname", nickname_}});
        }
        Ask("chat/count");
        Ask("chat/read", {{"channel", channel_}, {"after", 0}, {"limit", kHistoryAtLogin}});
    } else if (operation == "chat/read") {
        lastId_ = std::max<std::int64_t>(lastId_, answer.value("last", std::int64_t{0}));
        isReady_ = true;
        nextPoll_ = crowd_.Now() + kChatPollSeconds;
    } else if (operation == "chat/publish") {
        // The game reads at once after it has said something.
        if (nextPoll_ < 1e17) nextPoll_ = crowd_.Now();
    }
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const double value = std::atof(argv[i + 1]);
        if (flag == "--port")
            options.port = static_cast<int>(value);
        else if (flag == "--first")
            options.first = static_cast<int>(value);
        else if (flag == "--players")
            options.players = static_cast<int>(value);
        else if (flag == "--per-address")
            options.perAddress = std::max(1, static_cast<int>(value));
        else if (flag == "--seconds")
            options.seconds = value;
        else if (flag == "--arrival-seconds")
            options.arrivalSeconds = value;
        else
            return std::nullopt;
    }
    if (options.port <= 0) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = Parse(argc, argv);
    if (!options) {
        fmt::print(
            stderr,
            "usage: dravik-crowd --port PORT [--first N] [--players N] [--per-address N] [--seconds S] "
            "[--arrival-seconds S]\n");
        return 2;
    }
    tests::RaiseOpenFileLimit();
    return Crowd(*options).Run();
}
