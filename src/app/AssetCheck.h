#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "data/DesignData.h"
#include "engine/render/FontSet.h"

namespace base {
class Assets;
}

namespace engine {
class Mixer;
class Resources;
}  // namespace engine

namespace app {

// Decodes at the start every picture, sound and font that the game may show or play, as the game will, so
// that a damaged file is refused at the start instead of ending the game when it is first met.
class AssetCheck final {
public:
    AssetCheck(const base::Assets& assets, engine::Resources& resources, engine::Mixer& mixer,
               engine::FontFiles fonts);

    // The fonts are the build's settings, not the designers' data: one that cannot be opened throws the
    // window's own refusal, only before anything else has started.
    void OpenFonts() const;
    // Adds the checks of pictures and sounds to what a probe asks.
    void AddTo(data::ResourceProbe& probe);

private:
    std::optional<std::string> CheckSprite(std::string_view path);
    std::vector<std::pair<std::string, std::string>> CheckOthers();
    const std::map<std::string, std::string, std::less<>>& Unreadable();
    // Which of the two places holds the file that the game reads.
    std::string_view WhereIs(const std::string& file) const;

    const base::Assets& assets_;
    engine::Resources& resources_;
    engine::Mixer& mixer_;
    engine::FontFiles fonts_;
    // Decoded at the first question, all at once.
    std::optional<std::map<std::string, std::string, std::less<>>> unreadable_;
    // Those that a cell has been refused for already.
    std::set<std::string, std::less<>> named_;
};

}  // namespace app
