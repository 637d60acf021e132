#pragma once

#include <cstdint>
#include <string>

namespace base {

// A seedable random source that gives the same sequence on every machine.
class Random final {
public:
    explicit Random(std::uint64_t seed);

    // From min up to but excluding max; min when the range is empty.
    int Range(int min, int max);
    // From min to max, both included.
    float Range(float min, float max);
    // A random UUID in its usual text form.
    std::string UniqueId();

private:
    std::uint64_t Next();

    std::uint64_t state_;
};

}  // namespace base
