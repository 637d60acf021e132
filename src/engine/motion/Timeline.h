#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

// The length of an animation and the named moments within it.
struct Timeline {
    struct Event {
        float time;
        std::string name;
    };

    float duration = 1;
    bool loops = false;
    std::vector<Event> events;

    // Moves `time` on and emits the events that it passes.
    void Advance(float& time, float seconds, const Signal<const std::string&>& onEvent) const {
        const float from = time;
        const float to = time + seconds;
        time = loops && to >= duration ? std::fmod(to, duration) : to;
        for (const Event& event : events) {
            const float due = loops && event.time < from ? event.time + duration : event.time;
            if (due >= from && due < to) onEvent.Emit(event.name);
        }
    }
};

}  // namespace engine
