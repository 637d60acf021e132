#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace base {

class Assets;

// The build's settings; assets/settings.toml explains each of them.
struct Settings {
    // Throws a FatalError that names the file and the key when one is missing or malformed.
    static Settings Load(const Assets& assets);

    struct Boards {
        std::string totalTapCount;
        std::string totalRebirth;
        std::string highestStage;
        std::string loginDays;
    };
    struct Ads {
        std::string liveUnit;
        std::string testUnit;
        std::string gameId;
    };
    struct Developer {
        std::string userId;
        std::string nickname;
    };
    // What the hosted service allows one address or account; 0 is no limit.
    struct Fonts {
        std::filesystem::path body;
        std::filesystem::path heading;
        std::vector<std::filesystem::path> fallbacks;
    };

    std::string version;
    std::string savePassword;
    std::string supportAddress;
    std::string versionDeviceId;
    std::string chatAppId;
    int utcOffsetSeconds = 0;
    Boards boards;
    Ads ads;
    Developer developer;
    // [service_limits] as written, by name; the service knows what each means and checks it.
    std::map<std::string, double, std::less<>> serviceLimits;
    Fonts fonts;
};

}  // namespace base
