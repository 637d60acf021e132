#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace online {

struct Reward {
    std::string code;
    std::string count;
};

struct Mail {
    std::string uid;
    std::string message;
    Reward reward;
};

struct StoredRecord {
    std::string value;
    std::string nickname;
};

// What one account may keep. Bytes are those of keys, values and nicknames; 0 is no limit.
struct StorageLimits {
    int records = 0;
    std::int64_t bytes = 0;
};

enum class SaveResult { Saved, TooManyRecords, OverQuota };

struct BoardEntry {
    std::string nickname;
    std::int64_t score = 0;
};

// A use under a claim that the game has not yet confirmed.
struct GrantedClaim {
    std::string claim;
    std::string kind;  // "mail" or "coupon"
    std::string target;
    Reward reward;
};

struct ChatMessage {
    std::int64_t id = 0;
    std::string sender;
    std::string text;
};

struct DamagedDatabase final : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Another connection or process held the database for longer than a call may wait; nothing was changed.
struct BusyDatabase final : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Everything the service keeps, and all of its SQL. Each call is one transaction, so an operator's command
// may work on the file while a game or a server has it open. Thread-safe: reads run on connections of their
// own and never wait for a write; writes take turns on one connection, and each is on the disk before it
// returns. Failures throw.
class Database final {
public:
    using Text = const std::string&;
    using Clock = std::chrono::steady_clock;

    // While it lives, a write on this thread that has not had the database by `deadline` gives up then,
    // instead of a second after it began: a request's second counts from its arrival.
    class Deadline final {
    public:
        explicit Deadline(Clock::time_point deadline);
        Deadline(const Deadline&) = delete;
        ~Deadline();

    private:
        Clock::time_point previous_;
    };

    explicit Database(const std::filesystem::path& file);
    ~Database();

    // The user id of the account with this secret, if there is one.
    std::optional<std::string> FindAccount(Text secretHash);
    // Makes the account, unless one has the secret already; its user id.
    std::string AddAccount(Text secretHash);
    // An account that no secret opens.
    void AddTrustedAccount(Text user);
    std::vector<std::string> FindUsers(Text nicknameOrId);

    std::optional<StoredRecord> LoadRecord(Text user, Text key);
    // Saves nothing if it would take the user past a limit. A record may still be replaced by one no larger
    // when the user is over the quota already.
    SaveResult SaveRecord(Text user, Text key, const StoredRecord& record, const StorageLimits& limits);

    // Keeps the best score; of equal scores the earlier ranks higher.
    void RecordScore(Text user, Text board, const BoardEntry& entry, Text label);
    std::vector<BoardEntry> TopList(Text board, int limit);
    std::optional<std::int64_t> Rank(Text user, Text board);

    void SendMail(Text user, Text message, const Reward& reward);
    std::vector<Mail> ListMail(Text user, int limit);
    // A use under a claim is kept with the claim, and a repeat of the same claim gets the same reward, so
    // that a lost answer can be asked for again. Without a claim a mail or coupon is granted only once.
    std::optional<Reward> UseMail(Text user, Text uid, Text claim = {});

    // False if the name is taken.
    bool AddCoupon(Text name, const Reward& reward);
    std::optional<Reward> UseCoupon(Text user, Text name, Text claim = {});
    // The user's claims that were granted and not yet confirmed, oldest first.
    std::vector<GrantedClaim> UnconfirmedClaims(Text user, int limit);
    // A confirmed claim is settled: it is no longer listed, and a use under it is refused.
    void ConfirmClaims(Text user, const std::vector<std::string>& claims);

    // Forgets all but the channel's last `kept` messages.
    void AddChatMessage(Text channel, const ChatMessage& message, int kept);
    std::vector<ChatMessage> ChatHistory(Text channel);

    // Makes closing leave the file and its log as a killed process would.
    void LeaveAsKilled();

private:
    class Query;
    class Link;

    // Runs `use` on a connection that only reads.
    template <class Use>
    auto Reading(Use&& use);
    // Runs `use` on the one writing connection, or throws BusyDatabase if it is not had in time.
    template <class Use>
    auto Writing(Use&& use);
    static void Rename(Link& link, Text user, Text nickname);
    static void AddClaimConfirmation(Link& link);
    // Runs `use` in a transaction that keeps its reward under the claim, unless the claim has one already.
    static std::optional<Reward> Claim(Link& link, Text user, Text claim, Text target,
                                       const std::function<std::optional<Reward>()>& use);

    std::filesystem::path file_;
    std::timed_mutex writing_;
    std::unique_ptr<Link> writer_;
    std::mutex readersMutex_;
    // Those not in use.
    std::vector<std::unique_ptr<Link>> readers_;
};

}  // namespace online
