/*
 * Changes scenes through a loading screen. LoadScene leaves the target's name in the static
 * nextScene, which outlives the scene change, and Load reads it once the loading scene starts.
 */
#include "frame/LoadingSystem.h"

#include "base/Format.h"

void LoadingSystem::LoadScene(std::string sceneName) {
    nextScene = std::move(sceneName);
    Engine::Current().LoadScene("Loading");
}

void LoadingSystem::GoScene(std::string SceneName) {
    Engine::Current().LoadScene(std::move(SceneName));
}

void LoadingSystem::Start() {
    StartRoutine(Load());
}

Routine LoadingSystem::Load() {
    constexpr float kLoaded = 0.9f;
    co_await NextFrame{};
    const std::shared_ptr<SceneLoad> load = Engine::Current().LoadSceneInBackground(nextScene);
    // Holds the finished scene back until the bar reads 1.
    load->allowActivation = false;
    progressBar->SetRange(0, 1);

    float timer = 0;
    while (!load->isDone) {
        co_await NextFrame{};
        timer += DeltaTime();
        LoadingperTxt->Set(base::FormatN(progressBar->Value() * 100, 0) + "%");
        co_await NextFrame{};

        const bool isLoaded = load->progress >= kLoaded;
        const float goal = isLoaded ? 1 : load->progress;
        const float bar = progressBar->Value();
        // Covers a growing share of the gap: with the bar at 0.2, a goal of 0.6 and timer at 0.5,
        // it moves to 0.4.
        progressBar->SetValue(bar + (goal - bar) * std::min(timer, 1.0f));
        if (!isLoaded) {
            // The bar has caught up, so the next stretch eases in from the start again.
            if (progressBar->Value() >= goal) timer = 0;
        } else if (progressBar->Value() < 0.3f) {
            AnnounceTxt->Set("가장 빠른 서버로 연결중");
        } else if (progressBar->Value() == 1) {
            LoadingperTxt->Set("100%");
            AnnounceTxt->Set("이제 모험을 즐기세요");
            load->allowActivation = true;
            co_return;
        }
    }
}
