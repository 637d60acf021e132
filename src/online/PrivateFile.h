#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Small files that only their owner may read. Each function throws std::system_error when it fails.
namespace online {

// The file is whole and on the disk when this returns; a crash leaves the old one.
void WritePrivateFile(const std::filesystem::path& file, std::string_view content);
std::string ReadPrivateFile(const std::filesystem::path& file);
// Makes the file, empty, unless it is there.
void TouchPrivateFile(const std::filesystem::path& file);
// Removes what WritePrivateFile left half-written in the folder when its process died.
void RemoveDrafts(const std::filesystem::path& folder);
// Renames a damaged file, so that a new one can take its place and the old one can still be rescued. Returns
// its new name.
std::filesystem::path SetAside(const std::filesystem::path& file);

}  // namespace online
