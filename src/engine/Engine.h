#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "base/Random.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Pointer.h"

namespace engine {

struct SceneDefinition {
    std::function<void(Node& root)> build;
    // Pictures that a background load decodes before the scene appears.
    std::vector<std::string> preload;
};

// A scene being loaded in the background. Its progress stops at 0.9 until activation is allowed.
struct SceneLoad {
    std::string scene;
    float progress = 0;
    bool allowActivation = true;
    bool isDone = false;
};

// Runs one game: its scenes, routines, tweens and input. Time, randomness and input all come in from
// outside, and nothing here draws, so the same seed and the same calls always give the same game.
class Engine final {
public:
    // Makes an object anywhere, usually with the UI kit, and returns its root.
    using Template = std::function<Node&()>;

    Engine(const base::Assets& assets, std::uint64_t seed);
    ~Engine();

    static Engine& Current() { return *current_; }

    base::Random random;
    Resources resources;
    Scheduler routines;
    Tweens tweens;
    Pointer pointer;

    // Called after each outermost event: the one place where the game commits what the event stored.
    std::function<void()> afterEvent;
    // Set by whoever draws.
    std::function<void(Sprite)> preloadSprite;
    std::function<void(Node&)> preloadNode;

    // One frame: starts, updates, routines, tweens, late updates, a pending scene change, layout.
    void Step(double seconds);
    // Runs every component's quit step.
    void Quit();
    // Destroys every object; nothing may run afterwards.
    void Clear();
    double Time() const { return time_; }
    float DeltaTime() const { return deltaTime_; }
    std::uint64_t Frame() const { return frame_; }

    // An event is a press, one step of a routine, a tween's completion or a service's answer.
    template <class Event>
    void RunEvent(const Event& event) {
        ++eventDepth_;
        event();
        if (--eventDepth_ == 0 && afterEvent) afterEvent();
    }

    void DefineScene(std::string name, SceneDefinition definition);
    // The change happens at the end of the frame.
    void LoadScene(std::string name);
    std::shared_ptr<SceneLoad> LoadSceneInBackground(std::string name);
    const std::string& SceneName() const { return sceneName_; }
    // Lets the node outlive scene changes.
    void KeepAcrossScenes(Node& node);

    Node& Root() { return *root_; }
    Node& SceneRoot() { return *scene_; }
    // A hidden parent for objects that are still being put together.
    Node& Workshop() { return *workshop_; }
    void UpdateLayout();

    void DefineTemplate(std::string path, Template make);
    // A path "Prefabs/X" with no template of its own makes the figure X. The object is named after the
    // last word of the path.
    Node& Instantiate(std::string_view path, Node& parent);
    bool CanInstantiate(std::string_view path) const;
    // Says why Instantiate(path) would not make an object that can be drawn, with a figure in that skin, or
    // in its default one if `skin` is empty. Nothing if it would.
    std::optional<std::string> CheckModel(std::string_view path, std::string_view skin = {});
    // Copies a live object with its components; see Component::OnCopied.
    Node& Clone(const Node& original, Node& parent);

private:
    friend class Node;

    void RunStarts();
    void RunEach(std::vector<Handle<Component>>& components, void (Component::*step)());
    const SceneDefinition& FindScene(const std::string& name) const;
    void AdvanceBackgroundLoad();
    void ChangeScene();
    Node& MakeFromTemplate(std::string_view path);

    static inline Engine* current_ = nullptr;

    std::map<std::string, SceneDefinition> scenes_;
    std::map<std::string, Template, std::less<>> templates_;
    std::unique_ptr<Node> root_;
    Node* workshop_;
    Node* scene_;
    Node* kept_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<Handle<Component>> starting_;
    std::vector<Handle<Component>> updating_;
    std::vector<Handle<Component>> lateUpdating_;
    std::string sceneName_;
    std::string nextScene_;
    std::shared_ptr<SceneLoad> load_;
    std::size_t preloaded_ = 0;
    double time_ = 0;
    float deltaTime_ = 0;
    std::uint64_t frame_ = 0;
    int eventDepth_ = 0;
};

inline float DeltaTime() {
    return Engine::Current().DeltaTime();
}

inline base::Random& Rng() {
    return Engine::Current().random;
}

inline Sprite LoadSprite(std::string_view path) {
    return Engine::Current().resources.LoadSprite(path);
}

inline Node& Instantiate(std::string_view path, Node& parent) {
    return Engine::Current().Instantiate(path, parent);
}

inline Node& Instantiate(std::string_view path) {
    return Instantiate(path, Engine::Current().SceneRoot());
}

inline Node& Clone(const Node& original, Node& parent) {
    return Engine::Current().Clone(original, parent);
}

// Has what the node and those below it show decoded ahead, shown or hidden, for the size that they have now.
inline void Preload(Node& node) {
    if (const auto& preload = Engine::Current().preloadNode) preload(node);
}

// An empty node for a template to build on.
inline Node& NewNode(std::string name = {}) {
    return Engine::Current().Workshop().AddChild(std::move(name));
}

}  // namespace engine
