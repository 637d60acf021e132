#pragma once

#include <filesystem>

namespace base {
class Assets;
struct Settings;
}  // namespace base
namespace engine {
class Mixer;
}
namespace online {
class Services;
}
namespace storage {
class SaveFile;
}

// What the program around the game hands to it: the window's main() and the driver fill it alike.
struct Host {
    static inline Host* instance = nullptr;

    const base::Assets& assets;
    const base::Settings& settings;
    storage::SaveFile& saveFile;
    online::Services& services;
    engine::Mixer& mixer;
    std::filesystem::path dataFolder;
    bool isDeveloper = false;

    // The game's wishes, which the program's loop reads.
    int targetFrameRate = 60;
    bool keepsScreenAwake = false;
    bool wantsToQuit = false;
};
