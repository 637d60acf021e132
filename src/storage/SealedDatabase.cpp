#include "storage/SealedDatabase.h"

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "base/Log.h"
#include "storage/MemoryWalIndex.h"

namespace storage {
namespace {

constexpr const char* kSchema = "CREATE TABLE entries (id INTEGER PRIMARY KEY, key BLOB, value BLOB)";
constexpr const char* kPut =
    "INSERT INTO entries VALUES (?1, ?2, ?3) ON CONFLICT (id) DO UPDATE SET key = ?2, value = ?3";
constexpr const char* kSyncEveryCommit = "PRAGMA synchronous = FULL";
constexpr const char* kSyncAtCheckpoints = "PRAGMA synchronous = NORMAL";

Record CountRecord(std::size_t count) {
    return {.key = "#count", .value = std::to_string(count)};
}

std::string KeyLabel(std::size_t rowNumber) {
    return "#" + std::to_string(rowNumber);
}

// Only these speak of the file's content; SQLite answers a header that it cannot make out with a plain
// error ("unsupported file format"). Any other (no permission, a lock, an input/output error) is trouble
// of the machine, and a good file must not be given up for it.
bool IsDamage(const SQLite::Exception& error) {
    const int code = error.getErrorCode() & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT || code == SQLITE_ERROR;
}

// Closing normally folds the write-ahead log into the file, which would alter a damaged one.
void SetCheckpointOnClose(SQLite::Database& connection, bool enabled) {
    sqlite3_db_config(connection.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

bool IsReadOnly(SQLite::Database& connection) {
    return sqlite3_db_readonly(connection.getHandle(), "main") == 1;
}

std::mutex claimsMutex;
std::set<std::string> claims;

SQLite::Database Connect(const std::string& path, int flags) {
    SQLite::Database connection(path, SQLite::OPEN_READWRITE | flags, 0, MemoryWalIndex());
    if (IsReadOnly(connection)) throw std::runtime_error("no permission to write");
    SetCheckpointOnClose(connection, false);
    return connection;
}

bool IsSound(SQLite::Database& connection) {
    const auto answer = [&](const char* query) { return connection.execAndGet(query).getString(); };
    if (answer("SELECT group_concat(sql) FROM sqlite_schema") != kSchema) return false;
    if (answer("PRAGMA integrity_check(1)") != "ok") return false;
    return !IsReadOnly(connection);  // once the header has been read, a damaged one can forbid writing
}

void Run(SQLite::Statement& statement) {
    statement.tryReset();
    statement.exec();
}

}  // namespace

// One at a time for a file in this process; the data folder's lock keeps other processes out.
struct SealedDatabase::Claim {
    explicit Claim(const std::filesystem::path& file) : path(std::filesystem::absolute(file).string()) {
        const std::lock_guard guard(claimsMutex);
        if (!claims.insert(path).second) throw std::runtime_error("the file is in use");
    }
    ~Claim() {
        const std::lock_guard guard(claimsMutex);
        claims.erase(path);
    }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

    const std::string path;
};

// Folds through a connection of its own, so that the game's connection goes on committing meanwhile. A
// passive fold never waits for a commit, nor a commit for it.
class SealedDatabase::Folder {
public:
    explicit Folder(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
    ~Folder() {
        {
            const std::lock_guard guard(mutex_);
            isStopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void Start() {
        {
            const std::lock_guard guard(mutex_);
            if (isFolding_) return;
            isFolding_ = true;
        }
        wake_.notify_all();
    }

    void Finish() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !isFolding_; });
    }

    // Cuts a fold short, as a kill would.
    void Interrupt() {
        const std::lock_guard guard(mutex_);
        if (connection_) sqlite3_interrupt(connection_->getHandle());
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return isFolding_ || isStopping_; });
            if (isStopping_) return;
            lock.unlock();
            Fold();
            lock.lock();
            isFolding_ = false;
            done_.notify_all();
        }
    }

    // The log starts over only once all of it is in the file, so a fold that commits overtook goes on
    // with what they added.
    void Fold() {
        constexpr int kMostRounds = 8;
        try {
            if (!connection_) Connect();
            for (int round = 0; round < kMostRounds; ++round) {
                SQLite::Statement fold(*connection_, "PRAGMA wal_checkpoint(PASSIVE)");
                fold.executeStep();
                if (fold.getColumn(2).getInt() >= fold.getColumn(1).getInt()) break;
            }
        } catch (const SQLite::Exception& error) {
            base::Log("cannot fold the side file into {}: {}", path_, error.what());
            const std::lock_guard guard(mutex_);
            connection_.reset();
        }
    }

    void Connect() {
        SQLite::Database connection(path_, SQLite::OPEN_READWRITE, 0, MemoryWalIndex());
        SetCheckpointOnClose(connection, false);
        connection.exec(kSyncAtCheckpoints);
        const std::lock_guard guard(mutex_);
        connection_.emplace(std::move(connection));
    }

    std::string path_;
    std::optional<SQLite::Database> connection_;  // used on the thread alone, set and reset under the mutex
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    bool isFolding_ = false;
    bool isStopping_ = false;
    std::thread thread_;  // last, so that all the rest is there when it starts
};

SealedDatabase::SealedDatabase(std::unique_ptr<Claim> claim, SQLite::Database connection, Cipher& cipher)
    : claim_(std::move(claim)),
      connection_(std::move(connection)),
      cipher_(cipher),
      begin_(connection_, "BEGIN"),
      put_(connection_, kPut),
      commit_(connection_, "COMMIT") {}

SealedDatabase::~SealedDatabase() = default;

void SealedDatabase::Create(const std::filesystem::path& path, Cipher& cipher,
                            std::span<const Record> records) {
    auto claim = std::make_unique<Claim>(path);
    SQLite::Database connection = Connect(claim->path, SQLite::OPEN_CREATE);
    // Nobody uses the file before it is whole, so it needs no journal and only one sync.
    connection.exec("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF");
    connection.exec(kSchema);

    SealedDatabase database(std::move(claim), std::move(connection), cipher);
    std::vector<Record> all(records.begin(), records.end());
    for (Record& record : all) record.staged = true;
    database.Write(all);
    database.connection_.exec(kSyncEveryCommit);
    database.connection_.exec("PRAGMA journal_mode = WAL");
    SetCheckpointOnClose(database.connection_, true);
}

std::unique_ptr<SealedDatabase> SealedDatabase::Open(const std::filesystem::path& path, Cipher& cipher,
                                                     std::vector<Record>& records) {
    // SQLite would take a file cut down to nothing for a new one, and delete the log beside it.
    if (std::filesystem::file_size(path) <= 1) return nullptr;
    try {
        auto claim = std::make_unique<Claim>(path);
        SQLite::Database connection = Connect(claim->path, 0);
        if (!IsSound(connection)) return nullptr;
        std::unique_ptr<SealedDatabase> database(
            new SealedDatabase(std::move(claim), std::move(connection), cipher));
        auto verified = database->ReadAll();
        if (!verified) return nullptr;

        database->connection_.exec("PRAGMA journal_mode = WAL");
        database->connection_.exec(kSyncAtCheckpoints);
        // Folds are the thread's, never a commit's.
        database->connection_.exec("PRAGMA wal_autocheckpoint = 0");
        SetCheckpointOnClose(database->connection_, true);
        records = std::move(*verified);
        return database;
    } catch (const SQLite::Exception& error) {
        if (!IsDamage(error)) throw;
        return nullptr;
    }
}

// A row that does not unseal is damage of that record alone; rows that are missing or out of place, or a
// count that does not unseal, leave nothing to trust.
std::optional<std::vector<Record>> SealedDatabase::ReadAll() {
    std::vector<Record> rows;
    SQLite::Statement row(connection_, "SELECT id, key, value FROM entries ORDER BY id");
    while (row.executeStep()) {
        if (row.getColumn(0).getInt64() != static_cast<std::int64_t>(rows.size())) return std::nullopt;
        rows.push_back(Unseal(row, rows.size()));
    }
    if (rows.empty() || rows.front().isDamaged || rows.front().value != CountRecord(rows.size() - 1).value)
        return std::nullopt;
    rows.erase(rows.begin());
    storedCount_ = rows.size();
    return rows;
}

Record SealedDatabase::Unseal(const SQLite::Statement& row, std::size_t number) {
    std::optional<std::string> key = cipher_.Open(row.getColumn(1).getString(), KeyLabel(number));
    if (!key) return {.isDamaged = true};
    std::optional<std::string> value = cipher_.Open(row.getColumn(2).getString(), *key);
    if (!value) return {.key = std::move(*key), .isDamaged = true};
    return {.key = std::move(*key), .value = std::move(*value)};
}

void SealedDatabase::Write(std::span<const Record> records) {
    try {
        Run(begin_);
        if (storedCount_ != records.size()) Put(0, CountRecord(records.size()));
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].staged) Put(i + 1, records[i]);
        }
        Run(commit_);
        storedCount_ = records.size();
    } catch (...) {
        connection_.tryExec("ROLLBACK");
        throw;
    }
}

void SealedDatabase::WriteAndSync(std::span<const Record> records) {
    storedCount_.reset();  // a transaction that changes nothing would not sync
    connection_.exec(kSyncEveryCommit);
    Write(records);
    connection_.exec(kSyncAtCheckpoints);
}

void SealedDatabase::LeaveAsKilled() {
    SetCheckpointOnClose(connection_, false);
    if (folder_) folder_->Interrupt();
}

void SealedDatabase::StartCheckpoint() {
    if (!folder_) folder_ = std::make_unique<Folder>(connection_.getFilename());
    folder_->Start();
}

void SealedDatabase::FinishCheckpoint() {
    if (folder_) folder_->Finish();
}

void SealedDatabase::Put(std::size_t number, const Record& record) {
    const std::string key = cipher_.Seal(record.key, KeyLabel(number));
    const std::string value = cipher_.Seal(record.value, record.key);
    put_.tryReset();
    put_.bind(1, static_cast<std::int64_t>(number));
    put_.bind(2, key.data(), key.size());
    put_.bind(3, value.data(), value.size());
    put_.exec();
}

}  // namespace storage
