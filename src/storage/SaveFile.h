#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "storage/Record.h"

namespace storage {

class Cipher;
class SealedDatabase;

enum class CommitResult {
    Saved,         // also when there was nothing to write
    Failed,        // the first failure since the last success: tell the player
    StillFailing,  // the player has been told
};

// What the game goes on from when the save file could not be used.
enum class Recovery { None, FromCopy, FromEmpty };

// The encrypted key-value save file. Save only stages a value; the game's loop calls Commit after each
// event, so that all that one event changed is written together or not at all.
//
// A file that cannot be read is never overwritten. It is kept under another name, and the game goes on from
// the copy of the last good start, or from nothing. A damaged side file (the write-ahead log) is kept aside
// with the file, and the game goes on from what was sound in them. So is a file with damaged values, which
// the game then replaces one by one. Only the game knows whether a value is of
// use, or whether the file has fallen behind the copy: it may keep the file aside and replace only the values
// that are not, or Reject the whole file, and once it has loaded its values it calls KeepGoodCopy.
//
// Commits go to the side file. Every half minute a commit starts folding it into the file, so that
// SaveFile.bin stands on its own but for the last moments; closing folds it too.
class SaveFile final {
public:
    static constexpr std::chrono::seconds kCheckpointInterval{30};

    // Opens or creates SaveFile.bin in the folder and verifies every value. Throws a FatalError, and changes
    // nothing, if the folder or the file is out of reach (no permission, a read-only disk, in use, an
    // input/output error): only a file that is damaged or not a database is recovered from.
    SaveFile(const std::filesystem::path& dataFolder, std::string_view password,
             std::chrono::steady_clock::duration checkpointInterval = kCheckpointInterval);
    // Commits what is still staged.
    ~SaveFile();

    void Save(std::string_view key, const Json& value);
    // Sees staged values too.
    std::optional<Json> Load(std::string_view key) const;
    // Damaged values too.
    bool Exists(std::string_view key) const;
    // Whether the value under the key was found damaged. It does not load, and stays so until saved again.
    bool IsDamaged(std::string_view key) const;
    std::vector<std::string> DamagedKeys() const;

    // Writes everything staged in one transaction. After a failure the file holds the earlier state and the
    // values stay staged for the next call. Costs nothing when nothing is staged.
    CommitResult Commit();
    // For purchases: commits now, and returns true only when everything saved so far is on the disk itself.
    [[nodiscard]] bool CommitAndSync();
    // Starts folding the side file into the file on a thread of its own, so that no commit waits for it. A
    // failure is logged and tried again at the next interval.
    void Checkpoint();
    // Waits for the fold under way, if there is one.
    void FinishCheckpoint();

    // Makes the present values the copy that a later recovery goes on from.
    void KeepGoodCopy();
    // The value under the key in the copy of the last good start; nothing if that copy does not read.
    std::optional<Json> LoadFromGoodCopy(std::string_view key) const;
    // Keeps the values as they stand under another name, before the game replaces some that it cannot use.
    void KeepAsideForInspection();
    // Gives the file up, because a value has the wrong shape or the file is behind the copy, and recovers as
    // from an unreadable one; load again afterwards. A second call gives up the copy too.
    void Reject();
    // Closes the file as a kill would leave it. Nothing reaches the disk afterwards: Commit fails quietly.
    void Abandon();

    Recovery recovery() const { return recovery_; }
    // Whether the side file was damaged when the file opened; both were then kept aside.
    bool IsLogDamaged() const { return isLogDamaged_; }
    // Where the unusable file was put; empty if there was none.
    const std::filesystem::path& KeptFile() const { return keptFile_; }

private:
    void KeepFoundAside();
    void KeepDamagedLogAside();
    bool KeepLostFilesLogAside();
    void KeepDamagedRecordsAside();
    void Recover();
    bool ReadGoodCopy();
    void ReplaceFile();
    bool Write(bool sync);

    std::filesystem::path path_;
    std::filesystem::path copyPath_;
    std::filesystem::path keptFile_;
    std::unique_ptr<Cipher> cipher_;
    std::unique_ptr<SealedDatabase> database_;  // null while a new file has yet to be written
    std::vector<Record> records_;
    Recovery recovery_ = Recovery::None;
    std::chrono::steady_clock::duration checkpointInterval_;
    std::chrono::steady_clock::time_point lastCheckpoint_;
    bool isLogDamaged_ = false;
    bool isFoundKeptAside_ = false;  // the file as it was found is kept already
    bool unwritten_ = false;
    bool failing_ = false;
    bool isAbandoned_ = false;
};

}  // namespace storage
