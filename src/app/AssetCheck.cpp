/*
 * Finds pictures and sounds that cannot be decoded while the design data loads, and opens the
 * fonts to see that they can be. AddTo hands out callbacks that hold this object, so it must
 * outlive the probe's use. All pictures are decoded together at the first question about one;
 * CheckSprite notes each fault that it reports, and CheckOthers then reports the rest, so it has
 * to be asked last.
 */
#include "app/AssetCheck.h"

#include <fmt/core.h>

#include <cstdlib>

#include "base/Assets.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Resources.h"

namespace app {
namespace {

// Shared by every data folder: it names only bytes, and what it says of them holds anywhere.
std::filesystem::path KnownGoodPictures() {
    const auto isSet = [](const char* value) { return value && *value; };
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset. With neither set there is no folder to name, which an
    // empty path tells.
    if (!isSet(cache) && !isSet(home)) return {};
    // XDG_CACHE_HOME wins: "/tmp/c" gives /tmp/c/dravik/decoded-pictures, and HOME "/home/u" alone
    // gives /home/u/.cache/dravik/decoded-pictures.
    const std::filesystem::path folder = isSet(cache) ? cache : std::filesystem::path(home) / ".cache";
    return folder / "dravik" / "decoded-pictures";
}

}  // namespace

AssetCheck::AssetCheck(const base::Assets& assets, engine::Resources& resources, engine::Mixer& mixer,
                       engine::FontFiles fonts)
    : assets_(assets), resources_(resources), mixer_(mixer), fonts_(std::move(fonts)) {}

void AssetCheck::OpenFonts() const {
    for (const std::string* file : {&fonts_.body, &fonts_.heading}) engine::FontSet::Open(*file);
    for (const std::string& file : fonts_.fallbacks) engine::FontSet::Open(file);
}

void AssetCheck::AddTo(data::ResourceProbe& probe) {
    probe.checkSprite = [this](std::string_view path) { return CheckSprite(path); };
    probe.checkClip = [this](std::string_view path) -> std::optional<std::string> {
        const auto fault = mixer_.CheckClip(path);
        if (!fault) return std::nullopt;
        return fmt::format("the sound \"{}\" cannot be decoded ({}): {}", path,
                           WhereIs(std::string(path) + ".wav"), *fault);
    };
    probe.checkOthers = [this] { return CheckOthers(); };
}

// A fault names the path as the cell has it, or the file by its name among the assets, which stays short
// enough to be shown whole.
std::optional<std::string> AssetCheck::CheckSprite(std::string_view path) {
    const auto found = Unreadable().find(path);
    if (found == Unreadable().end()) return std::nullopt;
    // Only faulty paths are noted; without this CheckOthers would report the same picture again.
    named_.emplace(path);
    return fmt::format("the picture \"{}\" cannot be decoded ({}): {}", path,
                       WhereIs(std::string(path) + ".png"), found->second);
}

std::vector<std::pair<std::string, std::string>> AssetCheck::CheckOthers() {
    std::vector<std::pair<std::string, std::string>> faults;
    for (const auto& [path, fault] : Unreadable()) {
        const std::string file = path + ".png";
        if (!named_.contains(path))
            faults.emplace_back(file,
                                fmt::format("the picture cannot be decoded ({}): {}", WhereIs(file), fault));
    }
    return faults;
}

const std::map<std::string, std::string, std::less<>>& AssetCheck::Unreadable() {
    // An empty map means that no picture is at fault, and the optional tells that from not having
    // looked yet. It is filled once, so the references and iterators that callers hold stay valid.
    if (!unreadable_) unreadable_ = resources_.UnreadablePictures(KnownGoodPictures());
    return *unreadable_;
}

std::string_view AssetCheck::WhereIs(const std::string& file) const {
    // With an error code, a folder that cannot be looked into counts as not holding the file,
    // instead of throwing in the middle of a report.
    std::error_code error;
    return std::filesystem::exists(assets_.Folder() / file, error) ? "the assets folder's file"
                                                                   : "the file that the build rendered";
}

}  // namespace app
