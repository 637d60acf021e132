#include "storage/SealedDatabase.h"

#include <sqlite3.h>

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

// Whether an error says nothing about the file's content, which must then not be given up.
bool IsMachineTrouble(const SQLite::Exception& error) {
    for (const int code :
         {SQLITE_BUSY, SQLITE_CANTOPEN, SQLITE_FULL, SQLITE_IOERR, SQLITE_NOMEM, SQLITE_PERM}) {
        if (error.getErrorCode() == code) return true;
    }
    return false;
}

// Closing normally folds the write-ahead log into the file, which would alter a damaged one.
void SetCheckpointOnClose(SQLite::Database& connection, bool enabled) {
    sqlite3_db_config(connection.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

bool IsReadOnly(SQLite::Database& connection) {
    return sqlite3_db_readonly(connection.getHandle(), "main") == 1;
}

SQLite::Database Connect(const std::filesystem::path& path, int flags) {
    SQLite::Database connection(std::filesystem::absolute(path).string(), SQLite::OPEN_READWRITE | flags);
    if (IsReadOnly(connection)) throw std::runtime_error("no permission to write");
    SetCheckpointOnClose(connection, false);
    // With the file to itself SQLite takes no lock for each commit and needs no shared-memory file, so the
    // game also starts on a full disk.
    connection.exec("PRAGMA locking_mode = EXCLUSIVE");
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

SealedDatabase::SealedDatabase(SQLite::Database connection, Cipher& cipher)
    : connection_(std::move(connection)),
      cipher_(cipher),
      begin_(connection_, "BEGIN"),
      put_(connection_, kPut),
      commit_(connection_, "COMMIT") {}

void SealedDatabase::Create(const std::filesystem::path& path, Cipher& cipher,
                            std::span<const Record> records) {
    SQLite::Database connection = Connect(path, SQLite::OPEN_CREATE);
    // Nobody uses the file before it is whole, so it needs no journal and only one sync.
    connection.exec("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF");
    connection.exec(kSchema);

    SealedDatabase database(std::move(connection), cipher);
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
        SQLite::Database connection = Connect(path, 0);
        if (!IsSound(connection)) return nullptr;
        std::unique_ptr<SealedDatabase> database(new SealedDatabase(std::move(connection), cipher));
        auto verified = database->ReadAll();
        if (!verified) return nullptr;

        database->connection_.exec("PRAGMA journal_mode = WAL");
        database->connection_.exec(kSyncAtCheckpoints);
        SetCheckpointOnClose(database->connection_, true);
        records = std::move(*verified);
        return database;
    } catch (const SQLite::Exception& error) {
        if (IsMachineTrouble(error)) throw;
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
}

void SealedDatabase::Checkpoint() {
    connection_.exec("PRAGMA wal_checkpoint(TRUNCATE)");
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
