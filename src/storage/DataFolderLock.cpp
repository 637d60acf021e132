#include "storage/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/Assets.h"

namespace storage {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code error;
    // The save holds a copy of the account's secret, so a folder that the game makes is the player's alone.
    if (std::filesystem::create_directories(folder, error))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    if (!error) {
        // The folder itself carries the lock, so there is no lock file that could be deleted.
        descriptor_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
        error.assign(errno, std::generic_category());
        if (descriptor_ >= 0) close(descriptor_);
    }
    const bool taken = error == std::errc::operation_would_block;
    throw base::FatalError(taken ? base::Refusal::DataFolderInUse : base::Refusal::DataFolderUnusable, folder,
                           fmt::format("cannot use the data folder {}: {}", folder.string(),
                                       taken ? "another game is already running on it" : error.message()));
}

DataFolderLock::~DataFolderLock() {
    close(descriptor_);
}

}  // namespace storage
