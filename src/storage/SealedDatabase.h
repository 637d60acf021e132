#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "storage/Cipher.h"
#include "storage/Record.h"

namespace storage {

// The save file's format: an SQLite database in WAL mode with one table. Row n holds record n - 1, its key
// sealed to the row's number and its value sealed to the key. Row 0 holds the count of records, so that a
// lost row shows and even a file without records proves the password.
//
// Trouble with the machine (a full disk, no permission) is thrown as a std::runtime_error.
class SealedDatabase final {
public:
    // Writes a whole new file and syncs it to disk.
    static void Create(const std::filesystem::path& path, Cipher& cipher, std::span<const Record> records);
    // Opens a file, verifies all of it and fills `records`, where a record that does not unseal is marked
    // damaged. Null if the rest of the file is damaged or sealed under another password; it is then left
    // exactly as it was.
    static std::unique_ptr<SealedDatabase> Open(const std::filesystem::path& path, Cipher& cipher,
                                                std::vector<Record>& records);
    // Waits for a fold under way.
    ~SealedDatabase();

    // Writes the staged records in one transaction, which survives the death of the process.
    void Write(std::span<const Record> records);
    // Likewise, and this transaction and all before it survive a power cut too.
    void WriteAndSync(std::span<const Record> records);
    // Makes closing leave the files as a killed process would: the log stays unfolded beside the file.
    void LeaveAsKilled();
    // Starts folding the write-ahead log into the file on a thread of its own, which commits need not wait
    // for; nothing while a fold is under way. A failure is logged.
    void StartCheckpoint();
    // Waits for the fold under way, if there is one.
    void FinishCheckpoint();

private:
    class Folder;
    struct Claim;

    SealedDatabase(std::unique_ptr<Claim> claim, SQLite::Database connection, Cipher& cipher);

    std::optional<std::vector<Record>> ReadAll();
    Record Unseal(const SQLite::Statement& row, std::size_t number);
    void Put(std::size_t number, const Record& record);

    std::unique_ptr<Claim> claim_;  // first, so that it lasts until the connection has closed
    SQLite::Database connection_;
    Cipher& cipher_;
    SQLite::Statement begin_;
    SQLite::Statement put_;
    SQLite::Statement commit_;
    std::optional<std::size_t> storedCount_;  // what row 0 says; nothing makes the next write renew it
    std::unique_ptr<Folder> folder_;          // last, so that it stops before the connection closes
};

}  // namespace storage
