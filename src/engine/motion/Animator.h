#pragma once

#include <map>

#include "engine/motion/Timeline.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays short clips written as code, each started by its trigger. The first clip added also plays
// whenever the node is shown.
class Animator final : public Component {
public:
    struct Clip {
        Timeline timeline;
        // Called every frame with the progress from 0 to 1.
        std::function<void(float)> pose;
    };

    Signal<const std::string&> onEvent;

    void AddClip(const std::string& trigger, Clip clip);
    // An unknown trigger is ignored.
    void SetTrigger(const std::string& trigger);

    void OnEnable() override { Play(first_); }
    void Update() override;

private:
    void Play(const Clip* clip);

    std::map<std::string, Clip> clips_;
    const Clip* first_ = nullptr;
    const Clip* playing_ = nullptr;
    float time_ = 0;
};

}  // namespace engine
