/*
 * Steps a 64-bit state and mixes it into random bits, from which the integers, floats and UUIDs
 * are cut; all share that state, so the order of calls decides the results.
 */
#include "base/Random.h"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>

namespace base {

Random::Random(std::uint64_t seed) : state_(seed) {}

// SplitMix64. The standard library's distributions differ between implementations, so none is used.
std::uint64_t Random::Next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // 64 bits, as the span of two ints can reach 4294967295.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float min, float max) {
    // 24 bits: 0 gives min and 16777215 gives max.
    constexpr std::uint64_t kSteps = (1 << 24) - 1;
    const double share = static_cast<double>(Next() & kSteps) / kSteps;
    return static_cast<float>(min + (double{max} - min) * share);
}

std::string Random::UniqueId() {
    boost::uuids::uuid id;
    // Takes 16 draws, one for each byte.
    std::ranges::generate(id, [this] { return static_cast<std::uint8_t>(Next()); });
    id.data[6] = (id.data[6] & 0x0f) | 0x40;  // version 4
    id.data[8] = (id.data[8] & 0x3f) | 0x80;  // variant 1
    return to_string(id);
}

}  // namespace base
