/*
 * Gives a test a folder of its own on disk, created by the constructor and removed by the
 * destructor.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tests {

// An empty folder that is removed with everything in it when the test ends.
class TempFolder final {
public:
    TempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "dravik-XXXXXX";
        // mkdtemp replaces the X characters in place, so afterwards the pattern holds the real
        // path.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        // With an error code remove_all reports failure instead of throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    std::string Read(const std::filesystem::path& name) const {
        std::ostringstream content;
        // A file that cannot be opened reads as empty text.
        content << std::ifstream(path_ / name, std::ios::binary).rdbuf();
        return content.str();
    }

    void Write(const std::filesystem::path& name, std::string_view content) const {
        // Lets a name such as "Sounds/noise.wav" bring its own subfolder.
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << content;
    }

private:
    std::filesystem::path path_;
};

}  // namespace tests
