#pragma once

#include "frame/Fwd.h"

// The loading scene: loads the next scene in the background and lets it appear once the bar is full.
class LoadingSystem final : public Component {
public:
    static inline std::string nextScene;

    Text* AnnounceTxt = nullptr;
    Slider* progressBar = nullptr;
    Text* DescTxt = nullptr;
    Text* LoadingperTxt = nullptr;

    // Changes to that scene by way of the loading scene.
    static void LoadScene(std::string sceneName);
    // Changes to it directly.
    void GoScene(std::string SceneName);

    void Start() override;

private:
    Routine Load();
};
