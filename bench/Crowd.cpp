// Plays many players against the hosted service from one process, as the game asks: each on a kept-alive
// connection from its own loopback address, with a second for the chat's reads that wait, signs in, then
// joins the chat if the game would let it, opens the ranking and the post box, and saves as it quits. It
// speaks in lines on standard input and output:
//   ready SIGNED_IN                              once every player has signed in or given up
//   play                                         (read) starts the measured play
//   result ANSWERS ERRORS SIGN_IN_ERRORS WAITS FULL   when it is over (FULL: chat reads refused for a full
//                                                     channel), and then
//   hist TENTHS_OF_MS:COUNT ...                  the answers' times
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
#include "support/Loopback.h"

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// The game's own pace and limits.
constexpr double kChatPollSeconds = 0.5;
constexpr double kChatRetrySeconds = 3;
constexpr double kClientIdleSeconds = 3;
constexpr double kTimeLimitSeconds = 15;
constexpr int kTopListLength = 50;
constexpr int kHistoryAtLogin = 10;
constexpr int kLoginCapacity = 100;
constexpr int kChannelCapacity = 50;
constexpr int kNoLimit = std::numeric_limits<int>::max();
constexpr const char* kRecords[] = {
    "EquipDic",    "RuneDic",       "NextVersion",    "MercenaryDataList",  "ArtifactDataList",
    "PetDataList", "RuneDataList",  "EquipDataList",  "HeroData",           "PlayerData",
    "SkillList",   "QuestDataList", "AchiveDataList", "TimeChestBoxDataDic"};
// How often a player in play opens the ranking and the post box, how long a session lasts before the player
// quits, which saves every record, and how often one in the chat says a line.
constexpr double kPanelSeconds = 120;
constexpr double kSessionSeconds = 600;
constexpr double kLineSeconds = 60;
constexpr std::size_t kMaxBucket = 300'000;  // tenths of a millisecond: 30 s

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Beside the players, crowds that ask only for the chat: readers that wait, 16 to an address, each asking
// again as soon as it is answered; and chatters who read as the game does and say a line every few seconds,
// whether or not the game would let them in.
enum class Role { Player, Waiter, Chatter };

struct Options {
    int port = 0;
    int first = 0;
    int players = 1;
    int perAddress = 2;
    Role role = Role::Player;
    // Of loopback's addresses: 127.BLOCK.x.y.
    int block = 1;
    double lineSeconds = 2 * kLineSeconds;
    int chatWaitSeconds = 0;
    bool everyoneChats = false;
    // Also the answers before play, so that one player alone has some to show.
    bool measuresSignIn = false;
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
    long waits = 0;
    long chatFull = 0;

    void Add(double seconds) {
        ++answers;
        ++tenths[std::min<std::size_t>(kMaxBucket, static_cast<std::size_t>(seconds * 1e4))];
    }
};

class Crowd;

// One connection of a player's, with the requests that wait for it: the game asks one thing at a time on it.
struct Lane {
    int fd = -1;
    std::string out;
    std::size_t outAt = 0;
    std::string in;
    std::deque<Asked> queue;
    std::optional<Asked> asked;
    Clock::time_point sentAt;
    double lastUse = -1e9;
};

class Player final {
public:
    Player(Crowd& crowd, int index);

    void Arrive();
    void Tick(double now);
    void OnEvent(int lane, std::uint32_t events);
    void StartPlay(double now, std::mt19937& random);
    bool IsReady() const { return isReady_ || hasGivenUp_; }
    bool IsSignedIn() const { return !token_.empty(); }

private:
    void Ask(std::string operation, Json fields = Json::object()) {
        lanes_[0].queue.push_back({std::move(operation), std::move(fields)});
    }
    void ReadChat();
    void SendNext(Lane& lane, double now);
    void Connect(Lane& lane);
    void Flush(Lane& lane);
    void Drop(Lane& lane);
    void Answer(Lane& lane, int status, const std::string& body);
    void Fail(Lane& lane, const std::string& why);
    void OpenRanking();
    void RecordScores();
    void OpenPostBox();
    void SaveAll();
    std::uint64_t Key(const Lane& lane) const {
        return static_cast<std::uint64_t>(index_) * 2 + (&lane == &lanes_[1]);
    }
    bool Waits() const;

    Crowd& crowd_;
    int index_;
    std::string address_;
    std::string secret_;
    std::string nickname_;
    std::string user_;
    std::string token_;
    std::string channel_;
    std::int64_t lastId_ = 0;
    // The second is the chat's reads that wait for news, where the game has them.
    Lane lanes_[2];

    bool isReady_ = false;
    bool hasGivenUp_ = false;
    bool hasJoined_ = false;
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
                    if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                        if (!playStart) return 1;
                        epoll_ctl(poll, EPOLL_CTL_DEL, STDIN_FILENO, nullptr);
                    }
                    if (!playStart) {
                        playStart = Now();
                        isPlaying = true;
                        for (auto& player : players) player->StartPlay(*playStart, random);
                    }
                    continue;
                }
                const std::uint64_t key = events[e].data.u64;
                players[key / 2]->OnEvent(static_cast<int>(key % 2), events[e].events);
            }
        }
        isPlaying = false;
        fmt::print("result {} {} {} {} {}\n", play.answers, play.errors, play.signInErrors, play.waits,
                   play.chatFull);
        std::string line = "hist";
        for (std::size_t i = 0; i <= kMaxBucket; ++i) {
            if (play.tenths[i] > 0) line += fmt::format(" {}:{}", i, play.tenths[i]);
        }
        fmt::print("{}\n", line);
        std::fflush(stdout);
        for (const auto& [why, count] : failures) fmt::print(stderr, "crowd: {} x {}\n", why, count);
        for (const auto& [operation, slowest] : byOperation) {
            fmt::print(stderr, "crowd: {} answered {}, {} over 100 ms, slowest {:.0f} ms\n", operation,
                       slowest.count, slowest.overTenth, slowest.most * 1e3);
        }
        return 0;
    }

    double Now() const { return SecondsSince(start); }

    void Note(const std::string& operation, double seconds) {
        if (!isPlaying && !options.measuresSignIn) return;
        play.Add(seconds);
        Slowest& slowest = byOperation[operation];
        ++slowest.count;
        slowest.overTenth += seconds > 0.1;
        slowest.most = std::max(slowest.most, seconds);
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
    struct Slowest {
        long count = 0;
        long overTenth = 0;
        double most = 0;
    };
    std::map<std::string, Slowest> byOperation;
};

Player::Player(Crowd& crowd, int index) : crowd_(crowd), index_(index) {
    const int global = crowd.options.first + index;
    address_ = tests::LoopbackAddress(crowd.options.block, global / crowd.options.perAddress);
    secret_ = fmt::format("{:064x}", (crowd.options.block << 24) + global + 1);
    nickname_ = fmt::format("User{}", 100'000'000 + global);
    // The game joins the first channel; were everyone let in, half would move to the second.
    const bool isInBoth = crowd.options.everyoneChats || crowd.options.role != Role::Player;
    channel_ = isInBoth && global % 2 == 1 ? "Ch2" : "Ch1";
}

// What the game asks from its start to the field, and then the chat's button.
void Player::Arrive() {
    // The waiters of one address share its one account, which the first signs in.
    if (crowd_.options.role == Role::Waiter &&
        (crowd_.options.first + index_) % crowd_.options.perAddress != 0)
        return;
    Ask("signin", {{"secret", secret_}});
    Ask("storage/load", {{"key", "Version"}});
}

void Player::StartPlay(double now, std::mt19937& random) {
    const auto within = [&](double seconds) {
        return now + std::uniform_real_distribution(0.0, seconds)(random);
    };
    nextLine_ = within(crowd_.options.lineSeconds);
    if (crowd_.options.role != Role::Player) return;
    nextRanking_ = within(kPanelSeconds);
    nextPostBox_ = within(kPanelSeconds);
    nextSave_ = within(kSessionSeconds);
}

// With the player's own scores first, as the ranking does when it asks anew.
void Player::OpenRanking() {
    Ask("time");
    RecordScores();
    for (const std::string& board : crowd_.boards)
        Ask("board/top", {{"board", board}, {"limit", kTopListLength}});
    for (const std::string& board : crowd_.boards) Ask("board/rank", {{"board", board}});
}

void Player::RecordScores() {
    int score = 1 + index_ % 997 + static_cast<int>(crowd_.Now());
    for (const std::string& board : crowd_.boards) {
        Ask("board/record",
            {{"board", board}, {"score", score++}, {"label", "Rank"}, {"nickname", nickname_}});
    }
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

bool Player::Waits() const {
    return crowd_.options.chatWaitSeconds > 0;
}

void Player::ReadChat() {
    Json fields = {{"channel", channel_}, {"after", lastId_}, {"limit", kNoLimit}};
    if (!Waits()) return Ask("chat/read", std::move(fields));
    fields["wait"] = crowd_.options.chatWaitSeconds;
    lanes_[1].queue.push_back({"chat/read", std::move(fields)});
}

void Player::Tick(double now) {
    if (hasGivenUp_) return;
    if (crowd_.options.role == Role::Waiter && !IsSignedIn()) {
        const Player& first =
            *crowd_.players[index_ - (crowd_.options.first + index_) % crowd_.options.perAddress];
        if (first.hasGivenUp_) hasGivenUp_ = true;
        if (first.IsSignedIn() && &first != this) {
            token_ = first.token_;
            hasJoined_ = true;
            nextPoll_ = now;
        }
    }
    for (Lane& lane : lanes_) {
        const double limit = kTimeLimitSeconds + (&lane == &lanes_[1] ? crowd_.options.chatWaitSeconds : 0);
        if (lane.asked && SecondsSince(lane.sentAt) > limit) {
            Fail(lane, "no answer in time to " + lane.asked->operation);
            Drop(lane);
        }
    }
    if (!isReady_ && IsSignedIn() && !lanes_[0].asked && lanes_[0].queue.empty()) isReady_ = true;
    if (isReady_) {
        if (now >= nextPoll_) {
            nextPoll_ = 1e18;
            ReadChat();
        }
        if (now >= nextLine_ && hasJoined_ && crowd_.options.role != Role::Waiter) {
            nextLine_ += crowd_.options.lineSeconds;
            Ask("chat/publish", {{"channel", channel_}, {"text", fmt::format("{}님 안녕하세요", index_)}});
            // The game reads at once after it has said something, in order after the line.
            Ask("chat/read", {{"channel", channel_}, {"after", lastId_}, {"limit", kNoLimit}});
            if (!Waits()) nextPoll_ = 1e18;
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
            nextSave_ += kSessionSeconds;
            SaveAll();
        }
    }
    for (Lane& lane : lanes_) {
        if (!lane.asked && !lane.queue.empty()) SendNext(lane, now);
    }
}

void Player::SendNext(Lane& lane, double now) {
    lane.asked = std::move(lane.queue.front());
    lane.queue.pop_front();
    const Asked& asked = *lane.asked;
    const bool needsToken = asked.operation != "signin" && asked.operation != "storage/load";
    const std::string body = asked.fields.dump();
    lane.out = fmt::format(
        "POST /v1/{} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: {}\r\n{}\r\n{}",
        asked.operation, body.size(),
        needsToken || !token_.empty() ? "Authorization: Bearer " + token_ + "\r\n" : "", body);
    lane.outAt = 0;
    lane.in.clear();
    // As the game's client, which leaves a connection that has been idle for a while.
    if (lane.fd >= 0 && now - lane.lastUse > kClientIdleSeconds) Drop(lane);
    lane.lastUse = now;
    lane.sentAt = Clock::now();
    if (lane.fd < 0) {
        Connect(lane);
    } else {
        Flush(lane);
    }
}

void Player::Connect(Lane& lane) {
    lane.fd = tests::ConnectFrom(address_, crowd_.options.port, /*isBlocking=*/false);
    if (lane.fd < 0) return Fail(lane, "cannot connect");
    epoll_event event{EPOLLIN | EPOLLOUT | EPOLLRDHUP, {.u64 = Key(lane)}};
    epoll_ctl(crowd_.poll, EPOLL_CTL_ADD, lane.fd, &event);
}

void Player::Flush(Lane& lane) {
    while (lane.outAt < lane.out.size()) {
        const ssize_t sent = send(lane.fd, lane.out.data() + lane.outAt, lane.out.size() - lane.outAt,
                                  MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            Fail(lane, "cannot send");
            return Drop(lane);
        }
        lane.outAt += static_cast<std::size_t>(sent);
    }
    epoll_event event{EPOLLIN | EPOLLRDHUP | (lane.outAt < lane.out.size() ? EPOLLOUT : 0u),
                      {.u64 = Key(lane)}};
    epoll_ctl(crowd_.poll, EPOLL_CTL_MOD, lane.fd, &event);
}

void Player::Drop(Lane& lane) {
    if (lane.fd < 0) return;
    close(lane.fd);
    lane.fd = -1;
}

void Player::OnEvent(int which, std::uint32_t events) {
    Lane& lane = lanes_[which];
    if (lane.fd < 0) return;
    if ((events & EPOLLOUT) && lane.asked) {
        Flush(lane);
        if (lane.fd < 0) return;
    }
    if (!(events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR))) return;
    char buffer[16384];
    ssize_t got = 0;
    while ((got = recv(lane.fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) lane.in.append(buffer, got);
    const bool isClosed = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);

    const std::size_t headEnd = lane.in.find("\r\n\r\n");
    if (lane.asked && headEnd != std::string::npos) {
        std::string head = lane.in.substr(0, headEnd);
        std::ranges::transform(head, head.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::size_t lengthAt = head.find("\r\ncontent-length:");
        std::size_t length = 0;
        if (lengthAt != std::string::npos) {
            std::size_t at = lengthAt + 17;
            while (at < head.size() && head[at] == ' ') ++at;
            std::from_chars(head.data() + at, head.data() + head.size(), length);
        }
        if (lane.in.size() >= headEnd + 4 + length) {
            const int status = std::atoi(lane.in.c_str() + 9);
            const bool isLast = head.find("\r\nconnection: close") != std::string::npos;
            const std::string body = lane.in.substr(headEnd + 4, length);
            lane.in.erase(0, headEnd + 4 + length);
            // A read that waits for news takes as long as the news, which says nothing of the service.
            if (&lane == &lanes_[0]) {
                crowd_.Note(lane.asked->operation, SecondsSince(lane.sentAt));
            } else if (crowd_.isPlaying) {
                ++crowd_.play.waits;
            }
            if (isLast) Drop(lane);
            Answer(lane, status, body);
            return;
        }
    }
    if (isClosed) {
        if (lane.asked) Fail(lane, "closed while asking " + lane.asked->operation);
        Drop(lane);
    }
}

void Player::Fail(Lane& lane, const std::string& why) {
    crowd_.NoteFailure(why);
    const std::string operation = lane.asked ? lane.asked->operation : "";
    lane.asked.reset();
    if (operation == "signin") {
        hasGivenUp_ = true;
        lane.queue.clear();
    }
    // The chat tries again a little later, as the game's does.
    if (operation.starts_with("chat/") && nextPoll_ > 1e17) nextPoll_ = crowd_.Now() + kChatRetrySeconds;
}

void Player::Answer(Lane& lane, int status, const std::string& body) {
    const Json answer = Json::parse(body, nullptr, false);
    const std::string state = answer.is_object() ? answer.value("state", "") : "";
    Asked asked = std::move(*lane.asked);
    lane.asked.reset();
    if (status == 401 && asked.operation != "signin") {
        // An expired session: sign in again and ask once more, as the game does.
        lane.queue.push_front(std::move(asked));
        lanes_[0].queue.push_front({"signin", {{"secret", secret_}}});
        return;
    }
    // A channel that filled up between the count and the read, as the service says clearly.
    if (status == 403 && asked.operation.starts_with("chat/")) {
        ++crowd_.play.chatFull;
        nextPoll_ = crowd_.Now() + kChatRetrySeconds;
        return;
    }
    if (!((status == 200 && state == "success") || (status == 404 && state == "not_found"))) {
        lane.asked = std::move(asked);
        return Fail(lane, fmt::format("{} to {}", status, lane.asked->operation));
    }
    const std::string& operation = asked.operation;
    if (operation == "signin") {
        const bool isFirst = token_.empty();
        token_ = answer.value("token", "");
        user_ = answer.value("user", "");
        if (!isFirst) return;
        if (crowd_.options.role != Role::Player) {
            hasJoined_ = true;
            nextPoll_ = crowd_.Now();
            return;
        }
        // The play scene's start: first-start record, boards, post box, time, scores, and then the chat.
        Ask("storage/load", {{"key", user_ + "FirstStart"}});
        Ask("storage/save", {{"key", user_ + "FirstStart"}, {"value", "1"}, {"nickname", nickname_}});
        for (const std::string& board : crowd_.boards)
            Ask("board/top", {{"board", board}, {"limit", kTopListLength}});
        OpenPostBox();
        Ask("time");
        RecordScores();
        Ask("chat/count");
    } else if (operation == "chat/count" && !hasJoined_) {
        // The game lets no one into a chat that has read by more than a hundred lately, and goes to the
        // second channel when the first is full.
        if (!crowd_.options.everyoneChats && crowd_.options.role == Role::Player) {
            const auto count = [&](const char* channel) { return answer.value(channel, 0); };
            if (count("Ch1") > kLoginCapacity) return;
            if (count("Ch1") >= kChannelCapacity) {
                if (count("Ch2") >= kChannelCapacity) return;
                channel_ = "Ch2";
            }
        }
        hasJoined_ = true;
        Ask("chat/count");
        Ask("chat/read", {{"channel", channel_}, {"after", 0}, {"limit", kHistoryAtLogin}});
    } else if (operation == "chat/read") {
        const bool hasNews = answer.contains("messages") && !answer["messages"].empty();
        lastId_ = std::max(lastId_, answer.value("last", std::int64_t{0}));
        const bool isWaitingAlready = lanes_[1].asked || !lanes_[1].queue.empty();
        // A read that waits goes again at once after news, as the game's does; one with none a little later.
        if (crowd_.options.role == Role::Waiter) {
            nextPoll_ = crowd_.Now();
        } else if (!Waits() || !hasNews) {
            nextPoll_ = crowd_.Now() + kChatPollSeconds;
        } else if (!isWaitingAlready) {
            nextPoll_ = crowd_.Now();
        }
    }
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    int everyoneChats = 0;
    int measuresSignIn = 0;
    int role = 0;
    const std::map<std::string, double*> flags = {{"--seconds", &options.seconds},
                                                  {"--arrival-seconds", &options.arrivalSeconds},
                                                  {"--line-seconds", &options.lineSeconds}};
    const std::map<std::string, int*> whole = {{"--port", &options.port},
                                               {"--first", &options.first},
                                               {"--players", &options.players},
                                               {"--per-address", &options.perAddress},
                                               {"--chat-wait", &options.chatWaitSeconds},
                                               {"--everyone-chats", &everyoneChats},
                                               {"--measure-sign-in", &measuresSignIn},
                                               {"--role", &role},
                                               {"--block", &options.block}};
    if (argc % 2 == 0) return std::nullopt;
    for (int i = 1; i + 1 < argc; i += 2) {
        const double value = std::atof(argv[i + 1]);
        if (const auto found = flags.find(argv[i]); found != flags.end()) {
            *found->second = value;
        } else if (const auto number = whole.find(argv[i]); number != whole.end()) {
            *number->second = static_cast<int>(value);
        } else {
            return std::nullopt;
        }
    }
    options.perAddress = std::max(1, options.perAddress);
    options.everyoneChats = everyoneChats != 0;
    options.role = static_cast<Role>(std::clamp(role, 0, 2));
    options.measuresSignIn = measuresSignIn != 0;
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
            "[--arrival-seconds S] [--chat-wait S] [--everyone-chats 0|1] [--measure-sign-in 0|1]\n"
            "       [--role 0|1|2 (player, waiter, chatter)] [--block N] [--line-seconds S]\n");
        return 2;
    }
    tests::RaiseOpenFileLimit();
    return Crowd(*options).Run();
}
