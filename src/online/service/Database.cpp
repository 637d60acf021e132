/*
 * Stores accounts, records, scores, mail, coupons, claims and chat in one SQLite file. Queries run
 * as lambdas passed to Reading, which borrows a pooled connection or opens another, or to Writing,
 * which lends the single writer_ under a timed lock. Inside, Link::Ask finds or prepares the
 * statement and binds its arguments, and the Query it returns resets the statement when it goes
 * out of scope. Writes of several steps start with BeginWrite and take effect only at commit, so
 * an earlier return or an exception undoes them. The constructor sets up the tables before a
 * reader can be opened.
 */
#include "online/service/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include "online/PrivateFile.h"
#include "online/Secrets.h"

namespace online {
namespace {

// How long a call waits for another connection or process before it gives up, changing nothing.
constexpr std::chrono::milliseconds kBusyLimit{1000};
constexpr std::size_t kIdDigits = 28;

// The journal mode is set before BEGIN because SQLite cannot switch to WAL inside a transaction.
// The tables are made under the write lock, so processes that open a new file together take turns.
// `arrival` is the rowid, which SQLite picks above those present, and so gives the order of
// insertion.
constexpr const char* kSchema = R"(
PRAGMA journal_mode = WAL;
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS accounts (
    user TEXT PRIMARY KEY, secret_hash TEXT UNIQUE, nickname TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS records (
    user TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, nickname TEXT NOT NULL,
    PRIMARY KEY (user, key));
CREATE TABLE IF NOT EXISTS scores (
    arrival INTEGER PRIMARY KEY, board TEXT NOT NULL, user TEXT NOT NULL, score INTEGER NOT NULL,
    label TEXT NOT NULL, UNIQUE (board, user));
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, score DESC, arrival);
CREATE TABLE IF NOT EXISTS mail (
    arrival INTEGER PRIMARY KEY, uid TEXT NOT NULL UNIQUE, user TEXT NOT NULL, message TEXT NOT NULL,
    item_code TEXT NOT NULL, item_count TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS mail_by_user ON mail (user);
CREATE TABLE IF NOT EXISTS coupons (
    name TEXT PRIMARY KEY, item_code TEXT NOT NULL, item_count TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS coupon_uses (
    name TEXT NOT NULL, user TEXT NOT NULL, PRIMARY KEY (name, user));
CREATE TABLE IF NOT EXISTS claims (
    user TEXT NOT NULL, claim TEXT NOT NULL, target TEXT NOT NULL, item_code TEXT NOT NULL,
    item_count TEXT NOT NULL, PRIMARY KEY (user, claim));
CREATE TABLE IF NOT EXISTS chat (
    channel TEXT NOT NULL, id INTEGER NOT NULL, sender TEXT NOT NULL, text TEXT NOT NULL,
    PRIMARY KEY (channel, id));
COMMIT;
)";

// Takes the write lock at once: a reader that upgrades later fails instead of waiting for another process.
SQLite::Transaction BeginWrite(SQLite::Database& db) {
    // Unless it is committed, the transaction rolls back when it is destroyed.
    return SQLite::Transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
}

// Set by a Deadline; none by default.
thread_local Database::Clock::time_point tDeadline = Database::Clock::time_point::max();

bool IsBusy(const SQLite::Exception& error) {
    return error.getErrorCode() == SQLITE_BUSY || error.getErrorCode() == SQLITE_LOCKED;
}

}  // namespace

// One use of a prepared statement. Resetting it afterwards releases its locks.
class Database::Query final {
public:
    explicit Query(SQLite::Statement& statement) : statement_(statement) {}
    Query(const Query&) = delete;
    // tryReset returns an error code where reset would throw, as this destructor may run while an
    // exception is passing.
    ~Query() { statement_.tryReset(); }

    // Gives the number of rows changed, which AddCoupon and UseCoupon use to tell whether an
    // INSERT OR IGNORE added its row.
    int Execute() { return statement_.exec(); }
    bool Next() { return statement_.executeStep(); }
    std::string String(int column) const { return statement_.getColumn(column).getString(); }
    std::int64_t Integer(int column) const { return statement_.getColumn(column).getInt64(); }

private:
    SQLite::Statement& statement_;
};

// One connection and its prepared statements, used by one thread at a time.
class Database::Link final {
public:
    // Opened without OPEN_CREATE, so the file must exist by now.
    explicit Link(const std::filesystem::path& file)
        : db(file.string(), SQLite::OPEN_READWRITE, static_cast<int>(kBusyLimit.count())) {
        // A grant must be on the disk before it is answered: in WAL mode a NORMAL commit may be lost to a
        // power cut, and the mail would come back to be paid twice.
        db.exec("PRAGMA synchronous = FULL");
    }

    template <class... Args>
    Query Ask(const char* sql, const Args&... args) {
        // The key is only a view of the SQL, so the text must outlive the link, as literals and
        // static strings do. If preparing throws, the slot stays null and the next call tries
        // again.
        auto& statement = statements_[sql];
        if (!statement) statement = std::make_unique<SQLite::Statement>(db, sql);
        // SQLite numbers parameters from 1, and the fold binds the arguments from left to right.
        // Binding fails on a statement that has been stepped and not reset, so two uses of the
        // same SQL on one link must not overlap.
        int index = 0;
        (statement->bind(++index, args), ...);
        return Query(*statement);
    }

    template <class... Args>
    int Change(const char* sql, const Args&... args) {
        return Ask(sql, args...).Execute();
    }

    SQLite::Database db;

private:
    std::map<std::string_view, std::unique_ptr<SQLite::Statement>> statements_;
};

template <class Use>
auto Database::Reading(Use&& use) {
    // The link belongs to this call while it is in use. If `use` throws, the link is closed
    // instead of going back to the pool.
    std::unique_ptr<Link> link;
    {
        const std::lock_guard lock(readersMutex_);
        if (!readers_.empty()) {
            link = std::move(readers_.back());
            readers_.pop_back();
        }
    }
    // Opened after readersMutex_ is released, so a slow open does not hold up other readers.
    if (!link) link = std::make_unique<Link>(file_);
    try {
        auto result = use(*link);
        const std::lock_guard lock(readersMutex_);
        readers_.push_back(std::move(link));
        return result;
    } catch (const SQLite::Exception& error) {
        if (IsBusy(error)) throw BusyDatabase(error.what());
        throw;
    }
}

Database::Deadline::Deadline(Clock::time_point deadline) : previous_(std::exchange(tDeadline, deadline)) {}

Database::Deadline::~Deadline() {
    // Puts back the deadline that was in force before, so these objects can be nested. The value
    // is per thread, so one must be destroyed on the thread that made it.
    tDeadline = previous_;
}

template <class Use>
auto Database::Writing(Use&& use) {
    // With a Deadline 300 ms away the call has 300 ms; with none, or one 5 seconds away, it has
    // kBusyLimit, 1000 ms.
    const auto deadline = std::min(tDeadline, Clock::now() + kBusyLimit);
    // Without this check a late request could still write if the mutex happened to be free.
    if (deadline <= Clock::now()) throw BusyDatabase("the request waited too long for the database");
    // The mutex is not recursive, so `use` must not call another method that writes.
    const std::unique_lock lock(writing_, deadline);
    if (!lock) throw BusyDatabase("the database is busy with other writes");
    try {
        // What is left of the time goes to waiting for other processes.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // If the mutex took 400 of 1000 ms, SQLite may wait the other 600. The floor of 1 matters
        // because a timeout of 0 or less turns SQLite's waiting off.
        writer_->db.setBusyTimeout(static_cast<int>(std::max<std::int64_t>(1, left.count())));
        return use(*writer_);
    } catch (const SQLite::Exception& error) {
        if (IsBusy(error)) throw BusyDatabase(error.what());
        throw;
    }
}

Database::Database(const std::filesystem::path& file) : file_(file) {
    TouchPrivateFile(file);
    try {
        writer_ = std::make_unique<Link>(file);
        writer_->db.exec(kSchema);
        AddClaimConfirmation(*writer_);
    } catch (const SQLite::Exception& error) {
        // Only these codes say that the content is not a usable database. Others, such as a full
        // disk, pass through unchanged, so that a sound file is not reported as damaged.
        if (error.getErrorCode() != SQLITE_NOTADB && error.getErrorCode() != SQLITE_CORRUPT) throw;
        throw DamagedDatabase(file.string() + ": " + error.what());
    }
}

// Defined here because Link, which the unique_ptrs delete, is complete only in this file.
Database::~Database() = default;

// Whichever connection closes last would fold the log in.
void Database::LeaveAsKilled() {
    const std::scoped_lock lock(writing_, readersMutex_);
    const auto leave = [](Link& link) {
        // Closing then skips the checkpoint, so the log stays beside the file and the next open
        // reads the commits from it.
        sqlite3_db_config(link.db.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    };
    leave(*writer_);
    for (const std::unique_ptr<Link>& reader : readers_) leave(*reader);
}

// Grants from before confirmations were kept have none (null): they are not listed, for the games of then
// paid them and forgot them, but a game that holds one open may still ask for it.
void Database::AddClaimConfirmation(Link& link) {
    auto transaction = BeginWrite(link.db);
    // Looked up under the write lock, so two processes cannot both find the column missing and add
    // it twice.
    if (link.Ask("SELECT 1 FROM pragma_table_info('claims') WHERE name = 'confirmed'").Next()) return;
    link.db.exec("ALTER TABLE claims ADD COLUMN confirmed INTEGER");
    transaction.commit();
}

std::optional<std::string> Database::FindAccount(Text secretHash) {
    return Reading([&](Link& link) -> std::optional<std::string> {
        auto row = link.Ask("SELECT user FROM accounts WHERE secret_hash = ?", secretHash);
        if (!row.Next()) return std::nullopt;
        return row.String(0);
    });
}

std::string Database::AddAccount(Text secretHash) {
    return Writing([&](Link& link) {
        // If the secret has an account already, the UNIQUE secret_hash makes this insert do
        // nothing and the new id is dropped. The SELECT then finds the right id in both cases.
        link.Change("INSERT OR IGNORE INTO accounts (user, secret_hash) VALUES (?, ?)", RandomHex(kIdDigits),
                    secretHash);
        auto row = link.Ask("SELECT user FROM accounts WHERE secret_hash = ?", secretHash);
        row.Next();
        return row.String(0);
    });
}

void Database::AddTrustedAccount(Text user) {
    // Reading first spares a known user the wait for the write lock. The insert still needs OR
    // IGNORE, since another thread or process may add the user in between. secret_hash stays null,
    // and UNIQUE allows many nulls.
    const bool isKnown =
        Reading([&](Link& link) { return link.Ask("SELECT 1 FROM accounts WHERE user = ?", user).Next(); });
    if (!isKnown)
        Writing([&](Link& link) {
            return link.Change("INSERT OR IGNORE INTO accounts (user) VALUES (?)", user);
        });
}

std::vector<std::string> Database::FindUsers(Text nicknameOrId) {
    return Reading([&](Link& link) {
        std::vector<std::string> users;
        // Nicknames are not unique, so several users may match. An account that matches by both
        // nickname and id is still one row.
        auto row = link.Ask("SELECT user FROM accounts WHERE nickname = ?1 OR user = ?1", nicknameOrId);
        while (row.Next()) users.push_back(row.String(0));
        return users;
    });
}

void Database::Rename(Link& link, Text user, Text nickname) {
    // An empty nickname keeps the old one, and the test in the UPDATE avoids rewriting a name that
    // has not changed.
    if (nickname.empty()) return;
    link.Change("UPDATE accounts SET nickname = ?2 WHERE user = ?1 AND nickname <> ?2", user, nickname);
}

std::optional<StoredRecord> Database::LoadRecord(Text user, Text key) {
    return Reading([&](Link& link) -> std::optional<StoredRecord> {
        auto row = link.Ask("SELECT value, nickname FROM records WHERE user = ? AND key = ?", user, key);
        if (!row.Next()) return std::nullopt;
        return StoredRecord{row.String(0), row.String(1)};
    });
}

SaveResult Database::SaveRecord(Text user, Text key, const StoredRecord& record,
                                const StorageLimits& limits) {
    // length() of a text counts characters, but of a blob bytes, which is what std::string::size()
    // counts below: "é" in UTF-8 is one character and two bytes. coalesce turns the null sum of no
    // rows into 0.
    constexpr const char* kSize =
        "coalesce(sum(length(CAST(key AS BLOB)) + length(CAST(value AS BLOB)) + length(CAST(nickname AS "
        "BLOB))), 0)";
    // Static because Link keeps only a view of the text as its key.
    static const std::string others =
        fmt::format("SELECT count(*), {} FROM records WHERE user = ?1 AND key <> ?2", kSize);
    static const std::string own = fmt::format("SELECT {} FROM records WHERE user = ?1 AND key = ?2", kSize);
    const auto size = static_cast<std::int64_t>(key.size() + record.value.size() + record.nickname.size());
    return Writing([&](Link& link) {
        auto transaction = BeginWrite(link.db);
        std::int64_t count = 0, used = 0;
        if (auto row = link.Ask(others.c_str(), user, key); row.Next()) {
            count = row.Integer(0);
            used = row.Integer(1);
        }
        // The count leaves out the record being saved. With a limit of 3, a user who has 3 records
        // can replace one, as 2 others are counted, but cannot add a fourth.
        if (count >= limits.records) return SaveResult::TooManyRecords;
        // With a limit of 100 bytes and 90 in other records, a save of 20 goes over. It is still
        // allowed if it replaces a record of 20 bytes or more, and refused if the key is new.
        if (limits.bytes > 0 && used + size > limits.bytes) {
            auto row = link.Ask(own.c_str(), user, key);
            if (!row.Next() || size > row.Integer(0)) return SaveResult::OverQuota;
        }
        link.Change("INSERT OR REPLACE INTO records VALUES (?, ?, ?, ?)", user, key, record.value,
                    record.nickname);
        Rename(link, user, record.nickname);
        transaction.commit();
        return SaveResult::Saved;
    });
}

void Database::RecordScore(Text user, Text board, const BoardEntry& entry, Text label) {
    Writing([&](Link& link) {
        auto transaction = BeginWrite(link.db);
        // After a 500, a 400 or another 500 inserts nothing, so the first 500 keeps its arrival. A
        // 600 replaces the row through UNIQUE (board, user) and gets a new arrival, which ranks it
        // behind those who reached 600 before.
        link.Change(
            "INSERT OR REPLACE INTO scores (board, user, score, label) SELECT ?1, ?2, ?3, ?4 "
            "WHERE NOT EXISTS (SELECT 1 FROM scores WHERE board = ?1 AND user = ?2 AND score >= ?3)",
            board, user, entry.score, label);
        // Runs even when the score was not an improvement, so the nickname stays current.
        Rename(link, user, entry.nickname);
        transaction.commit();
        return true;
    });
}

std::vector<BoardEntry> Database::TopList(Text board, int limit) {
    return Reading([&](Link& link) {
        std::vector<BoardEntry> entries;
        // The nickname comes from accounts, so a rename shows on every board at once.
        auto row = link.Ask(
            "SELECT nickname, score FROM scores JOIN accounts USING (user) WHERE board = ? "
            "ORDER BY score DESC, arrival LIMIT ?",
            board, limit);
        while (row.Next()) entries.push_back({row.String(0), row.Integer(1)});
        return entries;
    });
}

std::optional<std::int64_t> Database::Rank(Text user, Text board) {
    return Reading([&](Link& link) -> std::optional<std::int64_t> {
        // Counts the user's own row too, so the best rank is 1. With 900, 700 at arrival 5 and 700
        // at arrival 8, the last gets 3 and the one before it 2. The test for score >= own.score
        // adds no new condition, but gives scores_by_rank a range to search.
        auto row = link.Ask(
            "SELECT (SELECT count(*) FROM scores WHERE board = own.board AND score >= own.score "
            "AND (score > own.score OR arrival <= own.arrival)) FROM scores AS own WHERE board = ? AND user "
            "= ?",
            board, user);
        if (!row.Next()) return std::nullopt;
        return row.Integer(0);
    });
}

void Database::SendMail(Text user, Text message, const Reward& reward) {
    Writing([&](Link& link) {
        return link.Change(
            "INSERT INTO mail (uid, user, message, item_code, item_count) VALUES (?, ?, ?, ?, ?)",
            RandomHex(kIdDigits), user, message, reward.code, reward.count);
    });
}

std::vector<Mail> Database::ListMail(Text user, int limit) {
    return Reading([&](Link& link) {
        std::vector<Mail> mail;
        // The oldest mail comes first, so under the limit newer mail appears once older mail has
        // been used.
        auto row = link.Ask(
            "SELECT uid, message, item_code, item_count FROM mail WHERE user = ? ORDER BY arrival LIMIT ?",
            user, limit);
        while (row.Next()) mail.push_back({row.String(0), row.String(1), {row.String(2), row.String(3)}});
        return mail;
    });
}

std::optional<Reward> Database::Claim(Link& link, Text user, Text claim, Text target,
                                      const std::function<std::optional<Reward>()>& use) {
    auto transaction = BeginWrite(link.db);
    if (!claim.empty()) {
        auto row = link.Ask(
            "SELECT target, item_code, item_count, confirmed FROM claims WHERE user = ? AND claim = ?", user,
            claim);
        // A claim belongs to one mail or coupon; naming another with it, or asking again once it is
        // confirmed, gets nothing.
        if (row.Next()) {
            // A null `confirmed` reads as 0, so a grant from before the column existed can still
            // be repeated.
            if (row.String(0) != target || row.Integer(3) == 1) return std::nullopt;
            return Reward{row.String(1), row.String(2)};
        }
    }
    // Runs in the same transaction as the claim's insert, so the mail or coupon is used up and the
    // claim recorded together, or neither happens.
    std::optional<Reward> reward = use();
    if (!reward) return std::nullopt;
    if (!claim.empty()) {
        link.Change(
            "INSERT INTO claims (user, claim, target, item_code, item_count, confirmed) "
            "VALUES (?, ?, ?, ?, ?, 0)",
            user, claim, target, reward->code, reward->count);
    }
    transaction.commit();
    return reward;
}

std::optional<Reward> Database::UseMail(Text user, Text uid, Text claim) {
    return Writing([&](Link& link) {
        // The prefix keeps a mail and a coupon of the same name apart, and UnconfirmedClaims reads
        // the kind back from it.
        return Claim(link, user, claim, "mail:" + uid, [&]() -> std::optional<Reward> {
            auto row = link.Ask("DELETE FROM mail WHERE user = ? AND uid = ? RETURNING item_code, item_count",
                                user, uid);
            if (!row.Next()) return std::nullopt;
            Reward reward{row.String(0), row.String(1)};
            // uid is unique, so there is no second row; this step runs the DELETE to its end. The
            // reward is copied first because stepping on discards the row's columns.
            row.Next();
            return reward;
        });
    });
}

bool Database::AddCoupon(Text name, const Reward& reward) {
    return Writing([&](Link& link) {
        return link.Change("INSERT OR IGNORE INTO coupons VALUES (?, ?, ?)", name, reward.code,
                           reward.count) > 0;
    });
}

std::optional<Reward> Database::UseCoupon(Text user, Text name, Text claim) {
    return Writing([&](Link& link) {
        return Claim(link, user, claim, "coupon:" + name, [&]() -> std::optional<Reward> {
            std::optional<Reward> reward;
            if (auto row = link.Ask("SELECT item_code, item_count FROM coupons WHERE name = ?", name);
                row.Next()) {
                reward = Reward{row.String(0), row.String(1)};
            }
            // An unknown coupon stops before the insert, so no use is recorded for it. The insert
            // changes 0 rows if this user has used the coupon before; a repeat under the same
            // claim is answered in Claim and does not get here.
            if (!reward || link.Change("INSERT OR IGNORE INTO coupon_uses VALUES (?, ?)", name, user) == 0) {
                return std::nullopt;
            }
            return reward;
        });
    });
}

std::vector<GrantedClaim> Database::UnconfirmedClaims(Text user, int limit) {
    return Reading([&](Link& link) {
        std::vector<GrantedClaim> claims;
        // The rowid grows with each insert, so it gives the order of granting.
        auto row = link.Ask(
            "SELECT claim, target, item_code, item_count FROM claims WHERE user = ? AND confirmed = 0 "
            "ORDER BY rowid LIMIT ?",
            user, limit);
        while (row.Next()) {
            const std::string target = row.String(1);
            // Splits at the first colon only, so "coupon:A:B" gives the kind "coupon" and the
            // target "A:B".
            const std::size_t colon = target.find(':');
            claims.push_back({row.String(0),
                              target.substr(0, colon),
                              colon == std::string::npos ? "" : target.substr(colon + 1),
                              {row.String(2), row.String(3)}});
        }
        return claims;
    });
}

void Database::ConfirmClaims(Text user, const std::vector<std::string>& claims) {
    Writing([&](Link& link) {
        // One transaction for the list means one commit to wait for, and either all of the claims
        // are settled or none. A claim that the user does not have changes nothing.
        auto transaction = BeginWrite(link.db);
        for (const std::string& claim : claims) {
            link.Change("UPDATE claims SET confirmed = 1 WHERE user = ? AND claim = ?", user, claim);
        }
        transaction.commit();
        return true;
    });
}

void Database::AddChatMessage(Text channel, const ChatMessage& message, int kept) {
    Writing([&](Link& link) {
        auto transaction = BeginWrite(link.db);
        // An id that the channel already holds breaks the primary key and throws, so no stored
        // message is overwritten.
        link.Change("INSERT INTO chat VALUES (?, ?, ?, ?)", channel, message.id, message.sender,
                    message.text);
        // Offset 0 is the newest message, so with `kept` at 100 the subquery finds the 101st
        // newest, and that one and all older go. With fewer messages it yields null, the
        // comparison is never true and nothing is deleted.
        link.Change(
            "DELETE FROM chat WHERE channel = ?1 AND id <= "
            "(SELECT id FROM chat WHERE channel = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)",
            channel, kept);
        transaction.commit();
        return true;
    });
}

std::vector<ChatMessage> Database::ChatHistory(Text channel) {
    return Reading([&](Link& link) {
        std::vector<ChatMessage> messages;
        // ChatChannel relies on the rising order: it takes the last message's id as the channel's
        // latest and searches the list by halves.
        auto row = link.Ask("SELECT id, sender, text FROM chat WHERE channel = ? ORDER BY id", channel);
        while (row.Next()) messages.push_back({row.Integer(0), row.String(1), row.String(2)});
        return messages;
    });
}

}  // namespace online
