#pragma once

#include <filesystem>

namespace storage {

enum class LogDamage {
    None,
    Tail,   // SQLite replays the log up to the damage and drops the rest
    Whole,  // its header is gone, and with it every frame
};

// SQLite replays a write-ahead log up to its first frame whose checksum fails and says nothing of the rest,
// so a damaged log would quietly take the game back to an earlier point. This reads the log as SQLite does
// and tells damage from what a killed process leaves: an unfinished transaction, its last write cut short,
// and frames of an older generation of the log that were not overwritten yet. An absent or empty log is
// sound; one that cannot be read throws a std::runtime_error.
LogDamage InspectLog(const std::filesystem::path& log);

}  // namespace storage
