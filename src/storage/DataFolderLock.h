#pragma once

#include <filesystem>

namespace storage {

// Keeps a second game out of a data folder. The system lifts the lock when the process ends, however it ends.
class DataFolderLock final {
public:
    // Creates the folder if need be. Throws a FatalError if that fails or another game holds the folder.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace storage
