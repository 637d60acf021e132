/*
 * Turns a figure's JSON into parts and keyed animations, and poses the parts from them. Parse
 * reads the parts before the animations, because ReadAnimation looks up part indices and sizes its
 * tracks by the part list. Pose then samples one part's tracks at a time and combines the result
 * with its parents' poses.
 */
#include "engine/motion/Rig.h"

#include <nlohmann/json.hpp>

#include "base/Assets.h"
#include "base/Json.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, Rig::kChannelCount> kChannelNames = {"x",      "y",      "rotate",
                                                                            "scaleX", "scaleY", "alpha"};

Vec2 ReadPair(const Json& pair) {
    return {pair.at(0).get<float>(), pair.at(1).get<float>()};
}

int PartIndex(const Rig& rig, const std::string& id) {
    const auto found = std::ranges::find(rig.parts, id, &Rig::Part::id);
    if (found == rig.parts.end()) throw std::runtime_error("there is no part \"" + id + "\"");
    return static_cast<int>(found - rig.parts.begin());
}

void ReadParts(Rig& rig, const Json& parts) {
    for (const Json& part : parts) rig.parts.push_back({part.at("id"), -1, ReadPair(part.at("pivot"))});
    // Parents are resolved in a second pass, so a part may name one that is listed after it.
    for (int i = 0; i < std::ssize(rig.parts); ++i) {
        if (!parts[i].contains("parent")) continue;
        const int parent = PartIndex(rig, parts[i]["parent"]);
        // Climbs from the new parent before the link is stored. The links stored so far hold no
        // loop, so the climb ends. If a already hangs from b, giving b the parent a climbs a, then
        // b, and throws.
        for (int above = parent; above >= 0; above = rig.parts[above].parent) {
            if (above == i) throw std::runtime_error("part \"" + rig.parts[i].id + "\" is its own parent");
        }
        rig.parts[i].parent = parent;
    }
}

Rig::Animation ReadAnimation(const Rig& rig, const Json& source) {
    Rig::Animation animation{{source.at("duration"), true}};
    // Timeline::Advance takes the time modulo the duration, which needs a value above 0.
    if (!(animation.timeline.duration > 0)) throw std::runtime_error("a duration must be above 0");
    for (const Json& event : source.value("events", Json::array())) {
        animation.timeline.events.push_back({event.at(0), event.at(1)});
    }
    // One entry for each part, so a part without tracks keeps empty ones and Sample returns its
    // resting values.
    animation.partTracks.resize(rig.parts.size());
    for (const auto& [part, tracks] : source.at("tracks").items()) {
        for (const auto& [channel, keys] : tracks.items()) {
            const auto found = std::ranges::find(kChannelNames, channel);
            if (found == kChannelNames.end())
                throw std::runtime_error("there is no channel \"" + channel + "\"");
            Rig::Track& track = animation.partTracks[PartIndex(rig, part)][found - kChannelNames.begin()];
            for (const Json& key : keys) track.push_back(ReadPair(key));
        }
    }
    return animation;
}

}  // namespace

float Rig::Animation::Sample(int part, Channel channel, float time) const {
    const Track& keys = partTracks[part][channel];
    // Relies on the order of Channel: both scales and alpha rest at 1, the position and rotation
    // before them at 0.
    if (keys.empty()) return channel >= kScaleX ? 1 : 0;
    // Expects keys in rising time. The found key is strictly later than `time` and the one before
    // it is not, so the division below never meets 0.
    const auto next = std::ranges::find_if(keys, [&](Vec2 key) { return key.x > time; });
    if (next == keys.begin()) return next->y;
    if (next == keys.end()) return keys.back().y;
    const Vec2 last = *(next - 1);
    const float t = (time - last.x) / (next->x - last.x);
    // Eases in and out between keys: from (0, 10) to (2, 20) at 0.5, t is 0.25, the eased share
    // 0.15625 and the value 11.5625.
    return Lerp(last.y, next->y, t * t * (3 - 2 * t));
}

Rig Rig::Parse(std::string_view name, const std::string& file, const std::string& text) {
    try {
        const Json source = Json::parse(text);
        Rig rig{std::string(name), ReadPair(source.at("origin")), source.at("pixelsPerUnit")};
        ReadParts(rig, source.at("parts"));
        for (const auto& [key, animation] : source.at("animations").items()) {
            rig.animations[key] = ReadAnimation(rig, animation);
        }
        if (!rig.animations.contains("Idle")) throw std::runtime_error("there is no animation \"Idle\"");
        return rig;
    } catch (const std::exception& error) {
        throw base::FatalError(base::Refusal::BadFile, file, file + ": " + error.what());
    }
}

Affine Rig::Pose(const Animation& animation, int part, float time) const {
    const auto sample = [&](Channel channel) { return animation.Sample(part, channel, time); };
    const Vec2 pivot = parts[part].pivot;
    // The pivot is moved to the origin first, so that rotation and scale leave it in place, and
    // then put back with the sampled shift.
    const Affine own = Affine::Of(pivot + Vec2{sample(kX), sample(kY)}, sample(kRotate),
                                  {sample(kScaleX), sample(kScaleY)}) *
                       Affine{.origin = -pivot};
    // The recursion ends at a part without a parent, as ReadParts refuses loops.
    return parts[part].parent < 0 ? own : Pose(animation, parts[part].parent, time) * own;
}

}  // namespace engine
