/*
 * Brings up one run of the game and drives it frame by frame. The constructor reads the settings,
 * takes the data folder, opens the save file and services, and checks the data before the first
 * scene loads. After that, Step hands the services' events to the engine and moves it on by one
 * frame. Answers about the fonts' letters outlive the instance, so a later one in the same process
 * can use them again.
 */
#include "app/GameInstance.h"

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "app/AssetCheck.h"
#include "frame/DataManager.h"
#include "frame/SavedRows.h"
#include "frame/SavedState.h"
#include "frame/WorldManager.h"
#include "scenes/Scenes.h"

namespace app {
namespace {

// What the fonts draw, kept for the process: opening them takes longer than a start of the game.
class LetterMemory final {
public:
    // The order of the files is part of the key: body "a", heading "b" and fallback "c" give three
    // lines, a, b and c. Another set of fonts therefore gets answers of its own.
    static std::string KeyOf(const engine::FontFiles& files) {
        std::string key = files.body + '\n' + files.heading;
        for (const std::string& file : files.fallbacks) key += '\n' + file;
        return key;
    }

    template <class Open>
    bool Draws(const std::string& fontsKey, char32_t letter, Open open) {
        // Held while the fonts are opened and asked too, so two threads cannot both work out the
        // same letter.
        const std::lock_guard lock(mutex_);
        const auto [known, isNew] = letters_.try_emplace({fontsKey, letter});
        if (isNew) known->second = open()->Draws(letter);
        return known->second;
    }

private:
    std::mutex mutex_;
    std::map<std::pair<std::string, char32_t>, bool> letters_;
};

LetterMemory& DrawnLetters() {
    // Built at the first call and kept until the process ends, which lets one instance after
    // another share it.
    static LetterMemory memory;
    return memory;
}

void CommitEvent() {
    // There may be no world, or one without a data manager; then there is nothing to commit.
    const WorldManager* world = WorldManager::instance;
    if (world && world->dataManager) world->dataManager->Commit();
}

}  // namespace

// Members are built in the header's order, which this list follows. The folder's lock comes before
// the save file in it, and the save file before the services, whose configuration reaches into it.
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
    // The probe's callbacks point at this local, so the probe must not be used after the
    // constructor.
    AssetCheck check(assets_, engine_.resources, mixer_, Fonts());
    check.OpenFonts();
    data::ResourceProbe resources = Resources();
    check.AddTo(resources);
    data::LoadDesignData(assets_, resources);
    saved::RefuseMissingRows(saveFile_, options.dataFolder);
    // Set after the checks above, because a constructor that throws runs no destructor, and the
    // destructor is what resets this pointer.
    Host::instance = &host_;
    engine_.afterEvent = CommitEvent;
    scenes::Define(engine_);
    engine_.LoadScene(scenes::kFirstScene);
    engine_.Step(0);
}

GameInstance::~GameInstance() {
    // The engine is emptied while Host::instance still points at the host, which the scenes'
    // objects may need as they go.
    engine_.Clear();
    Host::instance = nullptr;
}

void GameInstance::Step() {
    // Moved on before the pump, so a clock that follows game time already shows this frame's time
    // when the services run.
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
    // Throws without a start time. After 90 steps it is 1.5 seconds past the start.
    return options_.startTime.value().AddSeconds(elapsed_);
}

// Runs while the constructor is still building members, so it may read only those declared before
// services_. The callbacks keep `this`, which ties the configuration to this instance.
online::ServicesConfig GameInstance::ServicesConfig() {
    online::ServicesConfig config{options_.dataFolder, options_.serviceUrl, settings_};
    config.chatWaitSeconds = options_.chatWaitSeconds;
    config.secretCopy = {
        .recall =
            [this] {
                const std::optional<Json> copy = saveFile_.Load(saved::kSecretCopyKey);
                // A missing copy, or one that is not a string, is told as an empty string.
                return copy && copy->is_string() ? copy->get<std::string>() : std::string();
            },
        .keep = [this](const std::string& secret) { saveFile_.Save(saved::kSecretCopyKey, secret); },
    };
    if (options_.startTime) config.clock = [this] { return Now(); };
    return config;
}

data::ResourceProbe GameInstance::Resources() {
    // Opened only for a letter that this process has not asked about, and only while the tables load.
    auto fonts = std::make_shared<std::unique_ptr<engine::FontSet>>();
    const std::string fontsKey = LetterMemory::KeyOf(Fonts());
    return {
        .hasSprite = [this](std::string_view path) { return engine_.resources.HasSprite(path); },
        .hasClip = [this](std::string_view path) { return mixer_.HasClip(path); },
        .hasModel = [this](std::string_view path) { return engine_.CanInstantiate(path); },
        .checkModel = [this](std::string_view path,
                             std::string_view skin) { return engine_.CheckModel(path, skin); },
        .hasLetter =
            [this, fonts, fontsKey](char32_t letter) {
                return DrawnLetters().Draws(fontsKey, letter, [&] {
                    // Copies of the callback share this slot, so one probe opens the fonts at most
                    // once, however many new letters it meets.
                    if (!*fonts) *fonts = std::make_unique<engine::FontSet>(Fonts());
                    return fonts->get();
                });
            },
    };
}

}  // namespace app
