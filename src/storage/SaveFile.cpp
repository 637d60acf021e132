#include "storage/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/Assets.h"
#include "base/Log.h"
#include "storage/SealedDatabase.h"
#include "storage/WriteAheadLog.h"

namespace storage {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    return path += suffix;
}

void RemoveSideFiles(const fs::path& path) {
    for (const char* suffix : kSideFileSuffixes) fs::remove(WithSuffix(path, suffix));
}

// SaveFile.bin gives SaveFile.unreadable-1.bin, or the next number that is free. A side file may be kept
// without its file.
fs::path FreeNameBeside(const fs::path& path) {
    for (int number = 1;; ++number) {
        fs::path name = path;
        name.replace_extension(fmt::format("unreadable-{}{}", number, path.extension().string()));
        if (!fs::exists(name) && !fs::exists(WithSuffix(name, "-wal"))) return name;
    }
}

// A draft is only ever a copy of what the game holds, and is made again whenever it is needed.
void RemoveDrafts(const fs::path& path) {
    const fs::path draft = WithSuffix(path, ".new");
    fs::remove(draft);
    RemoveSideFiles(draft);
}

// Gives a file a second name and moves its side files there. The first name stays until it is replaced: a
// process killed in between must not come back to what looks like a first start.
fs::path KeepAside(const fs::path& path) {
    const fs::path kept = FreeNameBeside(path);
    std::error_code noHardLinks;
    fs::create_hard_link(path, kept, noHardLinks);
    if (noHardLinks) fs::copy_file(path, kept);
    for (const char* suffix : kSideFileSuffixes) {
        const fs::path sideFile = WithSuffix(path, suffix);
        if (fs::exists(sideFile)) fs::rename(sideFile, WithSuffix(kept, suffix));
    }
    return kept;
}

fs::path WriteDraft(const fs::path& path, Cipher& cipher, std::span<const Record> records) {
    const fs::path draft = WithSuffix(path, ".new");
    RemoveDrafts(path);
    SealedDatabase::Create(draft, cipher, records);
    return draft;
}

void MoveIntoPlace(const fs::path& draft, const fs::path& path) {
    RemoveSideFiles(path);
    fs::rename(draft, path);
    if (const int folder = open(path.parent_path().c_str(), O_RDONLY | O_CLOEXEC); folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

// Without this a file that ran into a size limit would end the process instead of failing the write.
void IgnoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

// A folder that cannot be written would make every start look like a first one.
void RequireWritable(const fs::path& folder) {
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        throw fs::filesystem_error("cannot write", folder, std::error_code(errno, std::generic_category()));
}

void MakeFinite(Json& value) {
    if (value.is_structured()) {
        for (Json& element : value) MakeFinite(element);
    } else if (value.is_number_float()) {
        constexpr double kLargest = std::numeric_limits<double>::max();
        const double number = value;
        value = std::isnan(number) ? 0.0 : std::clamp(number, -kLargest, kLargest);
    }
}

// JSON writes an overflowed amount as null, which would not load as a number and cost the player the save.
std::string Serialise(const Json& value) {
    const auto dump = [](const Json& json) {
        return json.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    std::string text = dump(value);
    if (text.find("null") == std::string::npos) return text;
    Json finite = value;
    MakeFinite(finite);
    return dump(finite);
}

// There are some thirty keys, too few for an index.
auto* Find(auto& records, std::string_view key) {
    const auto found = std::ranges::find(records, key, &Record::key);
    return found == records.end() ? nullptr : &*found;
}

std::optional<Json> ValueOf(const Record* record) {
    if (!record || record->isDamaged) return std::nullopt;
    return std::make_optional(Json::parse(record->value));
}

bool HasDamage(std::span<const Record> records) {
    return std::ranges::any_of(records, &Record::isDamaged);
}

}  // namespace

SaveFile::SaveFile(const fs::path& dataFolder, std::string_view password,
                   std::chrono::steady_clock::duration checkpointInterval)
    : path_(dataFolder / "SaveFile.bin"),
      copyPath_(dataFolder / "SaveFile.bak"),
      cipher_(std::make_unique<Cipher>(password)),
      checkpointInterval_(checkpointInterval),
      lastCheckpoint_(std::chrono::steady_clock::now()) {
    IgnoreFileSizeLimitSignal();
    try {
        fs::create_directories(dataFolder);
        RequireWritable(dataFolder);
        RemoveDrafts(path_);
        RemoveDrafts(copyPath_);
        if (fs::exists(path_)) {
            KeepDamagedLogAside();
            database_ = SealedDatabase::Open(path_, *cipher_, records_);
            if (database_ && HasDamage(records_)) KeepDamagedRecordsAside();
        } else if (!KeepLostFilesLogAside()) {
            Write(false);
            return;
        }
        if (!database_) Recover();
    } catch (const std::runtime_error& error) {
        throw base::FatalError(base::Refusal::SaveFileUnusable, path_,
                               fmt::format("cannot open {}: {}", path_.string(), error.what()));
    }
}

// Copies, because SQLite then goes on from the sound part of the originals. If they cannot be made, the game
// does not start: going on would lose the rest.
void SaveFile::KeepFoundAside() {
    if (isFoundKeptAside_) return;
    const fs::path log = WithSuffix(path_, "-wal");
    const fs::path kept = FreeNameBeside(path_);
    fs::copy_file(path_, kept);
    std::error_code absent;
    if (fs::file_size(log, absent) > 0 && !absent) fs::copy_file(log, WithSuffix(kept, "-wal"));
    keptFile_ = kept;
    isFoundKeptAside_ = true;
}

void SaveFile::KeepDamagedLogAside() {
    const fs::path log = WithSuffix(path_, "-wal");
    const LogDamage damage = InspectLog(log);
    if (damage == LogDamage::None) return;
    base::Log("the side file of {} is damaged", path_.string());
    KeepFoundAside();
    // SQLite would replay none of it, and refuses some damaged headers outright.
    if (damage == LogDamage::Whole) fs::remove(log);
    isLogDamaged_ = true;
}

// No kill leaves a side file without its file, so the file was lost: what the side file holds may still be
// all that is left of the last moments.
bool SaveFile::KeepLostFilesLogAside() {
    const fs::path log = WithSuffix(path_, "-wal");
    std::error_code absent;
    if (fs::file_size(log, absent) == 0 || absent) return false;
    base::Log("{} is lost beside its side file", path_.string());
    keptFile_ = WithSuffix(FreeNameBeside(path_), "-wal");
    fs::rename(log, keptFile_);
    isFoundKeptAside_ = true;
    return true;
}

// The game replaces each damaged value by itself, as one of the wrong shape. A record whose key is gone is
// named after the copy of the last good start, whose records stand in the same order; if none can be, the
// whole file is given up.
void SaveFile::KeepDamagedRecordsAside() {
    base::Log("some values of {} are damaged", path_.string());
    KeepFoundAside();
    std::vector<Record> copy;
    try {
        if (fs::exists(copyPath_)) SealedDatabase::Open(copyPath_, *cipher_, copy);
    } catch (const std::runtime_error& error) {
        base::Log("cannot use {}: {}", copyPath_.string(), error.what());
    }
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& record = records_[i];
        if (!record.isDamaged || !record.key.empty()) continue;
        if (i >= copy.size() || copy[i].key.empty() || Find(records_, copy[i].key)) {
            database_.reset();
            return;
        }
        record.key = copy[i].key;
    }
}

SaveFile::~SaveFile() {
    Commit();
}

void SaveFile::Save(std::string_view key, const Json& value) {
    std::string text = Serialise(value);
    Record* record = Find(records_, key);
    if (!record) record = &records_.emplace_back(Record{.key = std::string(key)});
    if (record->value == text && !record->isDamaged) return;
    record->value = std::move(text);
    record->staged = true;
    record->isDamaged = false;
    unwritten_ = true;
}

std::optional<Json> SaveFile::Load(std::string_view key) const {
    return ValueOf(Find(records_, key));
}

bool SaveFile::Exists(std::string_view key) const {
    return Find(records_, key) != nullptr;
}

bool SaveFile::IsDamaged(std::string_view key) const {
    const Record* record = Find(records_, key);
    return record && record->isDamaged;
}

std::vector<std::string> SaveFile::DamagedKeys() const {
    std::vector<std::string> keys;
    for (const Record& record : records_) {
        if (record.isDamaged) keys.push_back(record.key);
    }
    return keys;
}

CommitResult SaveFile::Commit() {
    if (!unwritten_ || Write(false)) return CommitResult::Saved;
    return std::exchange(failing_, true) ? CommitResult::StillFailing : CommitResult::Failed;
}

bool SaveFile::CommitAndSync() {
    return Write(true);
}

void SaveFile::Checkpoint() {
    lastCheckpoint_ = std::chrono::steady_clock::now();
    if (database_) database_->StartCheckpoint();
}

void SaveFile::FinishCheckpoint() {
    if (database_) database_->FinishCheckpoint();
}

bool SaveFile::Write(bool sync) {
    if (isAbandoned_) return false;
    try {
        if (!database_) {
            ReplaceFile();
        } else if (sync) {
            database_->WriteAndSync(records_);
        } else {
            database_->Write(records_);
        }
    } catch (const std::runtime_error& error) {
        if (!failing_) base::Log("cannot write {}: {}", path_.string(), error.what());
        unwritten_ = true;
        return false;
    }
    for (Record& record : records_) record.staged = false;
    unwritten_ = false;
    failing_ = false;
    if (std::chrono::steady_clock::now() - lastCheckpoint_ >= checkpointInterval_) Checkpoint();
    return true;
}

// The new file appears whole or not at all, so that one that is empty or cut short is always damage.
void SaveFile::ReplaceFile() {
    const fs::path draft = WriteDraft(path_, *cipher_, records_);
    if (fs::exists(path_) && !isFoundKeptAside_) keptFile_ = KeepAside(path_);
    MoveIntoPlace(draft, path_);
    isFoundKeptAside_ = false;
    database_ = SealedDatabase::Open(path_, *cipher_, records_);
    if (!database_) throw std::runtime_error("the new file does not read back");
}

// A copy that does not read is kept aside rather than replaced, and none is made of a damaged value.
void SaveFile::KeepGoodCopy() {
    if (HasDamage(records_)) {
        base::Log("the older {} stays: some values are damaged", copyPath_.string());
        return;
    }
    try {
        const fs::path draft = WriteDraft(copyPath_, *cipher_, records_);
        std::vector<Record> copy;
        if (fs::exists(copyPath_) && (!SealedDatabase::Open(copyPath_, *cipher_, copy) || HasDamage(copy)))
            KeepAside(copyPath_);
        MoveIntoPlace(draft, copyPath_);
    } catch (const std::runtime_error& error) {
        base::Log("the older {} stays: {}", copyPath_.string(), error.what());
    }
}

std::optional<Json> SaveFile::LoadFromGoodCopy(std::string_view key) const {
    try {
        std::vector<Record> copy;
        if (!fs::exists(copyPath_) || !SealedDatabase::Open(copyPath_, *cipher_, copy)) return std::nullopt;
        return ValueOf(Find(copy, key));
    } catch (const std::runtime_error& error) {
        base::Log("cannot use {}: {}", copyPath_.string(), error.what());
    }
    return std::nullopt;
}

void SaveFile::KeepAsideForInspection() {
    if (isFoundKeptAside_) return;
    try {
        const fs::path kept = FreeNameBeside(path_);
        SealedDatabase::Create(kept, *cipher_, records_);
        keptFile_ = kept;
    } catch (const std::runtime_error& error) {
        base::Log("cannot keep {} aside: {}", path_.string(), error.what());
    }
}

void SaveFile::Reject() {
    database_.reset();
    try {
        Recover();
    } catch (const std::runtime_error& error) {
        base::Log("cannot use {}: {}", copyPath_.string(), error.what());
        recovery_ = Recovery::FromEmpty;
        Write(false);
    }
}

void SaveFile::Abandon() {
    if (database_) database_->LeaveAsKilled();
    database_.reset();
    isAbandoned_ = true;
    failing_ = true;  // nobody is left to warn
}

void SaveFile::Recover() {
    records_.clear();
    recovery_ = ReadGoodCopy() ? Recovery::FromCopy : Recovery::FromEmpty;
    base::Log("{} is unusable", path_.string());
    Write(false);
}

// A copy that is no use either is kept aside as well, or the next good start would overwrite it. A copy
// out of reach throws.
bool SaveFile::ReadGoodCopy() {
    if (!fs::exists(copyPath_)) return false;
    if (recovery_ == Recovery::None && SealedDatabase::Open(copyPath_, *cipher_, records_)) {
        // Its own damaged values fall back to nothing, as the new file is written whole.
        std::erase_if(records_, [](const Record& record) { return record.isDamaged; });
        return true;
    }
    try {
        KeepAside(copyPath_);
        fs::remove(copyPath_);
    } catch (const std::runtime_error& error) {
        base::Log("cannot use {}: {}", copyPath_.string(), error.what());
    }
    return false;
}

}  // namespace storage
