#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace base {
class Assets;
}

namespace engine {

struct Rig;

struct SpriteFile {
    std::string path;
    std::string file;
};

// A picture, or null for none. Its pixels are read only when it is first drawn.
using Sprite = const SpriteFile*;

// Looks pictures and figures up by resource path, once each. A missing one is a base::FatalError.
class Resources final {
public:
    explicit Resources(const base::Assets& assets);
    ~Resources();

    Sprite LoadSprite(std::string_view path);
    // Whether LoadSprite would find the picture.
    bool HasSprite(std::string_view path) const;
    // All that were asked for so far, by path.
    const std::map<std::string, SpriteFile, std::less<>>& Sprites() const { return sprites_; }
    bool HasRig(std::string_view name) const;
    // Whether the figure has pictures in that skin.
    bool HasSkin(std::string_view figure, std::string_view skin) const;
    const Rig& LoadRig(std::string_view name);
    // Decodes every picture that LoadSprite could load, as the painter will, on a few threads, and says why
    // each one that fails cannot be decoded, by its path. Bytes that `knownGood` lists as decoded before are
    // not decoded again, and those that decode now are added to it; an empty path keeps no such list.
    std::map<std::string, std::string, std::less<>> UnreadablePictures(
        const std::filesystem::path& knownGood) const;

private:
    const base::Assets& assets_;
    std::map<std::string, SpriteFile, std::less<>> sprites_;
    std::map<std::string, std::unique_ptr<Rig>, std::less<>> rigs_;
};

}  // namespace engine
