#pragma once

#include <filesystem>

namespace storage {
class SaveFile;
}

namespace saved {

// A save names rows of the tables by their position. Throws a base::FatalError, before anything of the save
// is read into play, when it names rows that the tables no longer have: playing on would drop what it holds
// for them for good. The message names each table, the rows and the save's folder.
void RefuseMissingRows(const storage::SaveFile& file, const std::filesystem::path& folder);

}  // namespace saved
