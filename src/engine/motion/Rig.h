#pragma once

#include <array>
#include <map>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/motion/Timeline.h"

namespace engine {

// The parts and animations of one figure, as its data file gives them (see docs/art.md). Positions are
// pixels of the figure's picture, with y down.
struct Rig {
    enum Channel { kX, kY, kRotate, kScaleX, kScaleY, kAlpha, kChannelCount };

    // Keys of time and value.
    using Track = std::vector<Vec2>;

    struct Part {
        std::string id;
        int parent = -1;
        Vec2 pivot{0};
    };

    struct Animation {
        Timeline timeline;
        std::vector<std::array<Track, kChannelCount>> partTracks;

        float Sample(int part, Channel channel, float time) const;
    };

    std::string name;
    Vec2 origin{0};
    float pixelsPerUnit = 1;
    std::vector<Part> parts;
    std::map<std::string, Animation, std::less<>> animations;

    // Throws a base::FatalError that names `file`.
    static Rig Parse(std::string_view name, const std::string& file, const std::string& text);

    // Maps the part's pixels to the posed figure's pixels.
    Affine Pose(const Animation& animation, int part, float time) const;
};

}  // namespace engine
