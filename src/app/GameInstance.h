#pragma once

#include "base/Assets.h"
#include "base/Settings.h"
#include "data/DesignData.h"
#include "engine/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/render/FontSet.h"
#include "frame/Host.h"
#include "online/Services.h"
#include "storage/DataFolderLock.h"
#include "storage/SaveFile.h"

namespace app {

inline constexpr double kFrameSeconds = 1.0 / 60;

struct Options {
    std::filesystem::path dataFolder;
    // Empty means the project's own.
    std::filesystem::path assetsFolder;
    // Empty means the embedded service.
    std::string serviceUrl;
    bool isDeveloper = false;
    bool hasSound = false;
    std::uint64_t seed = 1;
    // How long a chat read may wait at a hosted service for news; 0 reads twice a second, as the driver
    // must, whose game time stands still while a request is out.
    int chatWaitSeconds = 0;
    // Starts the embedded service's clock here and lets it follow game time; without it, the real time holds.
    std::optional<base::DateTime> startTime;
};

// One run of the game, from the title screen on, with everything that it needs but a window. The window's
// loop, the driver and the tests all play through this. A process holds one at a time.
class GameInstance final {
public:
    // Throws a base::FatalError for bad assets, or a data folder that is in use or out of reach.
    explicit GameInstance(const Options& options);
    ~GameInstance();

    // One frame: the services' answers, then the engine.
    void Step();
    // What closing the window does, before the instance is destroyed.
    void Close();
    // Ends the run as SIGKILL would: from here on nothing is written to the data folder and nothing is waited
    // for. Only destruction may follow.
    void Kill();

    engine::FontFiles Fonts() const;
    // The embedded service's time, for a run with a start time.
    base::DateTime Now() const;
    Host& GetHost() { return host_; }
    engine::Engine& GetEngine() { return engine_; }

private:
    online::ServicesConfig ServicesConfig();
    // Asks as the play scene's set-up will load them.
    data::ResourceProbe Resources();

    Options options_;
    base::Assets assets_;
    base::Settings settings_;
    storage::DataFolderLock lock_;
    storage::SaveFile saveFile_;
    double elapsed_ = 0;
    online::Services services_;
    engine::Mixer mixer_;
    Host host_;
    engine::Engine engine_;
};

}  // namespace app
