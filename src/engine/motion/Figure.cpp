/*
 * Draws a rigged figure part by part in its current animation. SetRig has to come first, as
 * SetSkin and SetAnimation read the rig; Update moves the time, and Draw samples every part at
 * that time.
 */
#include "engine/motion/Figure.h"

#include "base/Assets.h"
#include "engine/Engine.h"
#include "engine/motion/Rig.h"
#include "engine/render/Painter.h"

namespace engine {

void Figure::SetRig(const Rig& rig) {
    rig_ = &rig;
    sprites_.clear();
    // Without this, SetAnimation would return early for a figure already in Idle and keep the old
    // rig's timeline.
    animationName_.clear();
    SetAnimation("Idle");
}

std::string Figure::SkinFolder(std::string_view figure, std::string_view skin) {
    return "Figures/" + std::string(figure) + "/" + std::string(skin);
}

void Figure::SetSkin(std::string_view skin) {
    sprites_.clear();
    const std::string folder = SkinFolder(rig_->name, skin);
    // In the order of the rig's parts, because Draw uses one index for both.
    for (const Rig::Part& part : rig_->parts) sprites_.push_back(LoadSprite(folder + "/" + part.id));
}

void Figure::SetAnimation(std::string_view name) {
    if (name == animationName_) return;
    const auto found = rig_->animations.find(name);
    if (found == rig_->animations.end()) {
        throw base::FatalError("figure " + rig_->name + " has no animation \"" + std::string(name) + "\"");
    }
    animationName_ = name;
    timeline_ = &found->second.timeline;
    time_ = 0;
}

void Figure::Update() {
    if (timeline_) timeline_->Advance(time_, DeltaTime(), onEvent);
}

// time_ is not copied, so a new copy starts its animation from the beginning.
void Figure::OnCopied(const Component& original) {
    Graphic::OnCopied(original);
    const auto& figure = static_cast<const Figure&>(original);
    rig_ = figure.rig_;
    timeline_ = figure.timeline_;
    animationName_ = figure.animationName_;
    sprites_ = figure.sprites_;
}

void Figure::Draw(Painter& painter) {
    if (!rig_) return;
    if (sprites_.empty()) SetSkin(kDefaultSkin);
    const Rig::Animation& animation = rig_->animations.find(animationName_)->second;
    const float unit = 1 / rig_->pixelsPerUnit;
    // Moves the rig's origin to zero, then turns pixels into units and flips y: at 100 pixels per
    // unit, y = 50 becomes -0.5.
    const Affine toLocal = Affine::Of(Vec2{0}, 0, {unit, -unit}) * Affine{.origin = -rig_->origin};
    for (int part = 0; part < std::ssize(sprites_); ++part) {
        const float alpha = color.a * animation.Sample(part, Rig::kAlpha, time_);
        painter.DrawPixels(sprites_[part], toLocal * rig_->Pose(animation, part, time_),
                           color.WithAlpha(alpha));
    }
}

}  // namespace engine
