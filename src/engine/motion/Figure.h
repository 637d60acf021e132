#pragma once

#include "engine/motion/Timeline.h"
#include "engine/render/Graphics.h"

namespace engine {

// An animated figure of parts on bones, with its feet at the node's position. `color` tints all of it.
class Figure final : public Graphic {
public:
    // What a figure is drawn in when no skin was chosen.
    static constexpr std::string_view kDefaultSkin = "default";

    // The pictures of all parts in one skin, which the build renders together.
    static std::string SkinFolder(std::string_view figure, std::string_view skin);

    Signal<const std::string&> onEvent;

    // Starts in "Idle".
    void SetRig(const Rig& rig);
    // A figure with skins needs one chosen before it is drawn.
    void SetSkin(std::string_view skin);
    // Loops the animation. Asking for the one that is playing does not restart it.
    void SetAnimation(std::string_view name);
    const std::string& AnimationName() const { return animationName_; }

    void Update() override;
    void OnCopied(const Component& original) override;
    void Draw(Painter& painter) override;

private:
    const Rig* rig_ = nullptr;
    const Timeline* timeline_ = nullptr;
    std::string animationName_;
    std::vector<Sprite> sprites_;
    float time_ = 0;
};

}  // namespace engine
