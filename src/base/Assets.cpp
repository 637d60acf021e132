/*
 * Looks up files by relative name under two roots, the assets folder and the folder of rendered
 * files that the build compiled in, and reads them whole or in parts. Reading goes through Require
 * for the path and then through a check that it is a regular file. Failures there become a
 * FatalError with the refusal and the path at fault. The chosen folder is the only state.
 */
#include "base/Assets.h"

#include <algorithm>
#include <fstream>

namespace base {

namespace fs = std::filesystem;

Assets::Assets(fs::path folder) : folder_(folder.empty() ? DRAVIK_SOURCE_ASSETS : std::move(folder)) {
    std::error_code error;
    // The overload with an error code turns a folder that cannot be examined into the same
    // refusal, instead of a filesystem_error.
    if (!fs::is_directory(folder_, error))
        throw FatalError(Refusal::NoAssetsFolder, folder_, "no assets folder at " + folder_.string());
}

std::optional<fs::path> Assets::Find(std::string_view name) const {
    std::error_code error;
    // The order decides: an edited file hides a rendered one of the same name. Folders are found
    // too.
    for (const fs::path& path : {folder_ / name, fs::path(DRAVIK_BUILT_ASSETS) / name}) {
        if (fs::exists(path, error)) return path;
    }
    return std::nullopt;
}

bool Assets::Has(std::string_view name) const {
    std::error_code error;
    // Looks in the opposite order to Find, which cannot change a yes or no.
    return fs::exists(fs::path(DRAVIK_BUILT_ASSETS) / name, error) || fs::exists(folder_ / name, error);
}

fs::path Assets::Require(std::string_view name) const {
    if (auto path = Find(name)) return *path;
    // The folders that the build renders are named after what the game looks for, not after their sources.
    const fs::path relative(name);
    std::error_code error;
    // Chooses only which path the error names. For "a/b.png" it is the rendered place if that has
    // a folder "a", otherwise the assets folder; a bare file name is always reported in the assets
    // folder.
    const bool isBuilt = relative.has_parent_path() &&
                         fs::is_directory(fs::path(DRAVIK_BUILT_ASSETS) / *relative.begin(), error);
    const fs::path sought = isBuilt ? fs::path(DRAVIK_BUILT_ASSETS) / relative : folder_ / relative;
    throw FatalError(Refusal::MissingFile, sought, "missing asset " + sought.string());
}

namespace {

// Opening a pipe would wait for a writer, and a folder or a device holds no content of its own.
std::uintmax_t RequireRegularFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        throw FatalError(Refusal::BadFile, path, "not a file: " + path.string());
    const auto size = fs::file_size(path, error);
    if (error) throw FatalError(Refusal::BadFile, path, "cannot read asset " + path.string());
    return size;
}

}  // namespace

std::string Assets::Read(std::string_view name) const {
    const fs::path path = Require(name);
    // The size is taken before the file is opened. If the file has shrunk by then, the read fails
    // and throws; an empty file gives an empty string.
    std::string content(RequireRegularFile(path), '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(content.data(), std::ssize(content))) {
        throw FatalError(Refusal::BadFile, path, "cannot read asset " + path.string());
    }
    return content;
}

void Assets::ReadInParts(std::string_view name,
                         const std::function<bool(std::string_view part)>& part) const {
    constexpr std::streamsize kPartBytes = 1 << 20;
    const fs::path path = Require(name);
    RequireRegularFile(path);
    std::ifstream file(path, std::ios::binary);
    std::string buffer(kPartBytes, '\0');
    while (file) {
        // The last read usually falls short and sets the end and fail flags, yet its bytes still
        // count: 2.5 MiB arrive as parts of 1, 1 and 0.5 MiB. The buffer is used again, so a part
        // is valid only during its call.
        file.read(buffer.data(), kPartBytes);
        if (file.bad()) break;
        if (file.gcount() > 0 && !part(std::string_view(buffer.data(), file.gcount()))) return;
    }
    // A file that could not be opened skips the loop without reaching its end, and so is refused
    // here too.
    if (!file.eof()) throw FatalError(Refusal::BadFile, path, "cannot read asset " + path.string());
}

std::vector<std::string> Assets::Names(std::string_view extension) const {
    std::vector<std::string> names;
    for (const fs::path& root : {folder_, fs::path(DRAVIK_BUILT_ASSETS)}) {
        std::error_code error;
        // An error, such as a missing folder, ends the walk of that root without throwing; the
        // names found so far stay.
        for (auto entry = fs::recursive_directory_iterator(root, error); !error && entry != fs::end(entry);
             entry.increment(error)) {
            // The extension is compared with its dot, as in ".png".
            if (entry->path().extension() == extension && !entry->is_directory(error))
                names.push_back(entry->path().lexically_relative(root).generic_string());
        }
    }
    // Sorting comes first because unique drops only neighbours; a name found under both roots is
    // then listed once.
    std::ranges::sort(names);
    names.erase(std::ranges::unique(names).begin(), names.end());
    return names;
}

}  // namespace base
