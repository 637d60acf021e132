/*
 * Runs one clip at a time: Play restarts the clock, and Update advances it and calls the clip's
 * pose.
 */
#include "engine/motion/Animator.h"

#include "engine/Engine.h"

namespace engine {

void Animator::AddClip(const std::string& trigger, Clip clip) {
    const Clip& added = clips_[trigger] = std::move(clip);
    if (!first_) Play(first_ = &added);
}

void Animator::SetTrigger(const std::string& trigger) {
    if (const auto found = clips_.find(trigger); found != clips_.end()) Play(&found->second);
}

void Animator::Play(const Clip* clip) {
    playing_ = clip;
    time_ = 0;
    if (clip) clip->pose(0);
}

void Animator::Update() {
    if (!playing_) return;
    playing_->timeline.Advance(time_, DeltaTime(), onEvent);
    // Read after Advance, since an onEvent listener may have switched clips through SetTrigger.
    const Clip& clip = *playing_;
    if (time_ > clip.timeline.duration) playing_ = nullptr;
    clip.pose(std::min(time_ / clip.timeline.duration, 1.0f));
}

}  // namespace engine
