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
    if (!isSet(cache) && !isSet(home)) return {};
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
        return fmt::format("the sound {} cannot be decoded: {}",
                           assets_.Require(std::string(path) + ".wav").string(), *fault);
    };
    probe.checkOthers = [this] { return CheckOthers(); };
}

std::optional<std::string> AssetCheck::CheckSprite(std::string_view path) {
    const auto found = Unreadable().find(path);
    if (found == Unreadable().end()) return std::nullopt;
    named_.emplace(path);
    return fmt::format("the picture {} cannot be decoded: {}", FileOf(path), found->second);
}

std::vector<std::pair<std::string, std::string>> AssetCheck::CheckOthers() {
    std::vector<std::pair<std::string, std::string>> faults;
    for (const auto& [path, fault] : Unreadable()) {
        if (!named_.contains(path))
            faults.emplace_back(FileOf(path), "the picture cannot be decoded: " + fault);
    }
    return faults;
}

const std::map<std::string, std::string, std::less<>>& AssetCheck::Unreadable() {
    if (!unreadable_) unreadable_ = resources_.UnreadablePictures(KnownGoodPictures());
    return *unreadable_;
}

std::string AssetCheck::FileOf(std::string_view path) const {
    return assets_.Find(std::string(path) + ".png").value_or(std::string(path) + ".png").string();
}

}  // namespace app
