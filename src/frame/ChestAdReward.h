#pragma once

#include <optional>
#include <string>

// What a watched video of either network earns: a quarter of an hour off the wait of the free chest that
// was on show when the video began.
class ChestAdReward final {
public:
    // False, with a notice, while the pause after the last video lasts.
    static bool MayWatch();

    void Promise();
    // Does nothing unless a promise is open.
    void Grant();
    void Withdraw() { chestKey_.reset(); }

private:
    std::optional<std::string> chestKey_;
};
