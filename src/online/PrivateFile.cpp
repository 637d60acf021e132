/*
 * Reads and writes small files through a descriptor that closes itself and throws when a call
 * fails. A write goes to a draft beside the target, is synced, and then takes the target's name by
 * a rename. Leftover drafts are recognised by their extension, and a damaged file moves to a
 * random new name in the same folder.
 */
#include "online/PrivateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "online/Secrets.h"

namespace online {
namespace {

constexpr const char* kDraft = ".draft";

namespace fs = std::filesystem;

class Descriptor final {
public:
    Descriptor(const fs::path& file, int flags)
        : file_(file), fd_(::open(file.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
        // A throw here skips the destructor, so ::close is not called on a negative descriptor.
        Check(fd_ >= 0);
    }
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() { ::close(fd_); }

    std::string Read() const {
        constexpr std::size_t kMaxBytes = 4096;
        std::string content(kMaxBytes, '\0');
        const ssize_t size = ::read(fd_, content.data(), content.size());
        Check(size >= 0);
        content.resize(size);
        return content;
    }
    void Write(std::string_view content) const {
        // A short write counts as a failure, so a partly written draft never reaches the rename.
        Check(::write(fd_, content.data(), content.size()) == std::ssize(content));
    }
    void Sync() const { Check(::fsync(fd_) == 0); }

private:
    void Check(bool succeeded) const {
        if (!succeeded) throw std::system_error(errno, std::generic_category(), file_.string());
    }

    fs::path file_;
    int fd_;
};

fs::path MakeFolderOf(const fs::path& file) {
    // A bare name such as "Secret.key" has an empty parent path; making it absolute first gives a
    // real folder to create and sync.
    const fs::path folder = fs::absolute(file).parent_path();
    fs::create_directories(folder);
    return folder;
}

}  // namespace

void WritePrivateFile(const fs::path& file, std::string_view content) {
    const fs::path folder = MakeFolderOf(file);
    const fs::path draft = file.string() + kDraft;
    // O_EXCL below refuses an existing file, so a draft left by a dead process has to go first. A
    // missing one is no error.
    fs::remove(draft);
    // Creating the file anew makes the owner-only mode apply; opening an existing file would keep
    // its old mode.
    const Descriptor out(draft, O_WRONLY | O_CREAT | O_EXCL);
    out.Write(content);
    out.Sync();
    fs::rename(draft, file);
    // The new name is an entry in the folder, so the folder is synced too.
    Descriptor(folder, O_RDONLY).Sync();
}

std::string ReadPrivateFile(const fs::path& file) {
    return Descriptor(file, O_RDONLY).Read();
}

void TouchPrivateFile(const fs::path& file) {
    // Closing any descriptor of a file drops the locks that SQLite holds on it in this process.
    if (fs::exists(file)) return;
    MakeFolderOf(file);
    const Descriptor made(file, O_WRONLY | O_CREAT);
}

void RemoveDrafts(const fs::path& folder) {
    if (!fs::exists(folder)) return;
    for (const fs::path& file : fs::directory_iterator(folder)) {
        if (file.extension() == kDraft) fs::remove(file);
    }
}

fs::path SetAside(const fs::path& file) {
    const fs::path kept = file.string() + ".damaged-" + RandomHex(8);
    fs::rename(file, kept);
    return kept;
}

}  // namespace online
