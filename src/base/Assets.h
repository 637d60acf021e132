#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// What keeps the game from starting, so that the game can tell the player in words of its own.
enum class Refusal {
    Other,
    DesignData,  // the designers' faults, shown to them as they are written
    NoHome,
    DataFolderInUse,
    DataFolderUnusable,
    SaveFileUnusable,
    NoAssetsFolder,
    MissingFile,
    BadFile,
    BadPicture,
    BadSound,
    BadFont,
    BadSettings,
    BadServiceAddress,
    NoWindow,
};

// Something the program cannot go on without. main() prints the message and exits. The message is for
// whoever reads the terminal or the log; `refusal` and `path` are what the player is told.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
    FatalError(Refusal refusal, std::filesystem::path path, const std::string& message)
        : std::runtime_error(message), refusal(refusal), path(std::move(path)) {}

    Refusal refusal = Refusal::Other;
    std::filesystem::path path;  // the file or folder at fault, if there is one
};

// Finds the game's files: first in the assets folder, where designers edit them, then among what the
// build rendered from it.
class Assets final {
public:
    // An empty path means the project's own assets folder. Throws FatalError if there is no such folder.
    explicit Assets(std::filesystem::path folder = {});

    std::optional<std::filesystem::path> Find(std::string_view name) const;
    // Whether Find would find it; quicker, since most of the files are rendered ones.
    bool Has(std::string_view name) const;
    // Like Find, but throws a FatalError that names the missing file.
    std::filesystem::path Require(std::string_view name) const;
    std::string Read(std::string_view name) const;
    // Like Read, but hands the content to `part` a part at a time, so that a large file is never held whole,
    // until it has all been read or `part` returns false.
    void ReadInParts(std::string_view name, const std::function<bool(std::string_view part)>& part) const;
    // The name of every file that ends in the extension, in either place, sorted and each once.
    std::vector<std::string> Names(std::string_view extension) const;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace base
