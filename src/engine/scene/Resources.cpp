#include "engine/scene/Resources.h"

#include "base/Assets.h"
#include "engine/motion/Figure.h"
#include "engine/motion/Rig.h"

namespace engine {
namespace {

std::string RigFile(std::string_view name) {
    return "figures/" + std::string(name) + ".json";
}

}  // namespace

Resources::Resources(const base::Assets& assets) : assets_(assets) {}

Resources::~Resources() = default;

Sprite Resources::LoadSprite(std::string_view path) {
    auto found = sprites_.find(path);
    if (found == sprites_.end()) {
        const std::string key(path);
        found = sprites_.emplace(key, SpriteFile{key, assets_.Require(key + ".png").string()}).first;
    }
    return &found->second;
}

bool Resources::HasSprite(std::string_view path) const {
    return sprites_.contains(path) || assets_.Has(std::string(path) + ".png");
}

bool Resources::HasRig(std::string_view name) const {
    return rigs_.contains(name) || assets_.Has(RigFile(name));
}

bool Resources::HasSkin(std::string_view figure, std::string_view skin) const {
    return assets_.Has(Figure::SkinFolder(figure, skin));
}

const Rig& Resources::LoadRig(std::string_view name) {
    auto found = rigs_.find(name);
    if (found == rigs_.end()) {
        const std::string file = RigFile(name);
        found = rigs_.emplace(name, std::make_unique<Rig>(Rig::Parse(name, file, assets_.Read(file)))).first;
    }
    return *found->second;
}

}  // namespace engine
