#include "app/GameInstance.h"

#include <nlohmann/json.hpp>

#include "frame/DataManager.h"
#include "frame/SavedState.h"
#include "frame/WorldManager.h"
#include "scenes/Scenes.h"

namespace app {
namespace {

void CommitEvent() {
    const WorldManager* world = WorldManager::instance;
    if (world && world->dataManager) world->dataManager->Commit();
}

}  // namespace

GameInstance::GameInstance(const Options& options)
    : options_(options),
      assets_(options.assetsFolder),
      settings_(base::Settings::Load(assets_)),
      lock_(options.dataFolder),
      saveFile_(options.dataFolder, settings_.savePassword),
      services_(ServicesConfig()),
      mixer_(assets_, options.hasSound),
      host_{assets_, settings_, saveFile_, services_, mixer_, options.dataFolder, options.isDeveloper},
      engine_(assets_, options.seed) {
    data::LoadDesignData(assets_, Resources());
    Host::instance = &host_;
    engine_.afterEvent = CommitEvent;
    scenes::Define(engine_);
    engine_.LoadScene(scenes::kFirstScene);
    engine_.Step(0);
}

GameInstance::~GameInstance() {
    engine_.Clear();
    Host::instance = nullptr;
}

void GameInstance::Step() {
    elapsed_ += kFrameSeconds;
    services_.Pump(kFrameSeconds, [this](const online::Event& event) { engine_.RunEvent(event); });
    engine_.Step(kFrameSeconds);
}

void GameInstance::Close() {
    engine_.Quit();
}

void GameInstance::Kill() {
    saveFile_.Abandon();
    services_.Abandon();
}

engine::FontFiles GameInstance::Fonts() const {
    const auto& fonts = settings_.fonts;
    return {fonts.body, fonts.heading, {fonts.fallbacks.begin(), fonts.fallbacks.end()}};
}

base::DateTime GameInstance::Now() const {
    return options_.startTime.value().AddSeconds(elapsed_);
}

online::ServicesConfig GameInstance::ServicesConfig() {
    online::ServicesConfig config{options_.dataFolder, options_.serviceUrl, settings_};
    config.chatWaitSeconds = options_.chatWaitSeconds;
    config.secretCopy = {
        .recall =
            [this] {
                const std::optional<Json> copy = saveFile_.Load(saved::kSecretCopyKey);
                return copy && copy->is_string() ? copy->get<std::string>() : std::string();
            },
        .keep = [this](const std::string& secret) { saveFile_.Save(saved::kSecretCopyKey, secret); },
    };
    if (options_.startTime) config.clock = [this] { return Now(); };
    return config;
}

data::ResourceProbe GameInstance::Resources() {
    return {
        .hasSprite = [this](std::string_view path) { return engine_.resources.HasSprite(path); },
        .hasClip = [this](std::string_view path) { return mixer_.HasClip(path); },
        .hasModel = [this](std::string_view path) { return engine_.CanInstantiate(path); },
        .checkModel = [this](std::string_view path,
                             std::string_view skin) { return engine_.CheckModel(path, skin); },
    };
}

}  // namespace app
