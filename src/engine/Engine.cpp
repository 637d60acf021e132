/*
 * Runs a game frame by frame over one node tree, whose root holds a hidden workshop, the current
 * scene and the nodes kept across scenes. Step lets components, routines and tweens act in a fixed
 * order. LoadScene only records a name, which ChangeScene uses at the end of the frame; a
 * background load ends in that same LoadScene. New objects come from MakeFromTemplate and get
 * their final parent last.
 */
#include "engine/Engine.h"

#include <fmt/core.h>

#include "base/Assets.h"
#include "engine/motion/Figure.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

constexpr float kLoadedProgress = 0.9f;
constexpr std::string_view kTemplateFolder = "Prefabs/";

}  // namespace

Engine::Engine(const base::Assets& assets, std::uint64_t seed)
    : random(seed),
      resources(assets),
      root_(std::make_unique<Node>("")),
      workshop_(&root_->AddChild("")),
      scene_(&root_->AddChild("")),
      kept_(&root_->AddChild("")) {
    current_ = this;
    // RunStarts and RunEach pass over nodes that are not shown, so a half-built object here
    // neither starts nor updates.
    workshop_->SetActive(false);
}

Engine::~Engine() {
    // Current() still answers while the nodes are torn down.
    Clear();
    current_ = nullptr;
}

void Engine::Clear() {
    // The destructor calls this again after an explicit Clear and then finds no root.
    if (!root_) return;
    // The scene goes before the long-lived objects that it may still refer to.
    scene_->SetAsLastSibling();
    graveyard_.clear();
    root_.reset();
}

void Engine::Step(double seconds) {
    ++frame_;
    time_ += seconds;
    deltaTime_ = static_cast<float>(seconds);

    // First, so that the frame which allows an activation is still shown while the next scene is built.
    AdvanceBackgroundLoad();
    RunEvent([&] { RunStarts(); });
    RunEvent([&] { RunEach(updating_, &Component::Update); });
    routines.Step();
    tweens.Step(deltaTime_);
    RunEvent([&] { RunEach(lateUpdating_, &Component::LateUpdate); });

    // An empty name means that no change is pending.
    if (!nextScene_.empty()) RunEvent([&] { ChangeScene(); });
    graveyard_.clear();
    UpdateLayout();
}

void Engine::Quit() {
    RunEvent([&] {
        root_->Visit([](Node& node) {
            for (const auto& component : node.Components()) component->OnQuit();
        });
    });
}

void Engine::RunStarts() {
    // By index, here and below: a step may add components.
    for (std::size_t i = 0; i < starting_.size(); ++i) {
        Component* component = starting_[i].Get();
        // A hidden component stays in the list and starts once its node is shown.
        if (!component || !component->node().IsShown()) continue;
        component->started_ = true;
        component->Start();
    }
    std::erase_if(starting_, [](const auto& component) { return !component || component->started_; });
}

// Dead handles are only noted in the loop, as erasing them there would shift the indexes. A
// component added meanwhile is skipped until RunStarts has started it.
void Engine::RunEach(std::vector<Handle<Component>>& components, void (Component::*step)()) {
    bool anyDead = false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].Get();
        if (!component) {
            anyDead = true;
        } else if (component->started_ && component->node().IsShown()) {
            (component->*step)();
        }
    }
    if (anyDead) std::erase_if(components, [](const auto& component) { return !component; });
}

void Engine::DefineScene(std::string name, SceneDefinition definition) {
    scenes_[std::move(name)] = std::move(definition);
}

const SceneDefinition& Engine::FindScene(const std::string& name) const {
    const auto found = scenes_.find(name);
    if (found == scenes_.end()) throw base::FatalError("there is no scene named \"" + name + "\"");
    return found->second;
}

// The last call before the end of the frame wins, and it drops a background load. The name comes
// by value because AdvanceBackgroundLoad passes the one inside load_, which the reset can free.
void Engine::LoadScene(std::string name) {
    nextScene_ = std::move(name);
    load_.reset();
}

std::shared_ptr<SceneLoad> Engine::LoadSceneInBackground(std::string name) {
    // A new load replaces a running one, which then never becomes done.
    preloaded_ = 0;
    return load_ = std::make_shared<SceneLoad>(SceneLoad{std::move(name)});
}

// One picture a frame, so that the loading screen keeps moving.
void Engine::AdvanceBackgroundLoad() {
    if (!load_) return;
    const std::vector<std::string>& pictures = FindScene(load_->scene).preload;
    if (preloaded_ < pictures.size()) {
        const Sprite sprite = resources.LoadSprite(pictures[preloaded_++]);
        if (preloadSprite) preloadSprite(sprite);
        // Counts the pictures before this one: with three, the frames give 0, 0.3 and 0.6, and the
        // next frame gives 0.9 or finishes.
        load_->progress = kLoadedProgress * (preloaded_ - 1) / pictures.size();
    } else if (!load_->allowActivation) {
        load_->progress = kLoadedProgress;
    } else {
        load_->progress = 1;
        load_->isDone = true;
        LoadScene(load_->scene);
    }
}

void Engine::ChangeScene() {
    // Emptied before the build, so a scene that calls LoadScene while it is built queues a change
    // for the next frame.
    sceneName_ = std::exchange(nextScene_, {});
    for (Node* node : scene_->Children()) node->Destroy();
    // Frees the old scene before the new one is built.
    graveyard_.clear();
    FindScene(sceneName_).build(*scene_);
    UpdateLayout();
    // Started before it is first drawn, so that no frame shows a scene that is not set up.
    RunStarts();
}

void Engine::KeepAcrossScenes(Node& node) {
    node.SetParent(*kept_);
}

void Engine::UpdateLayout() {
    Layout::Refresh(*root_);
}

void Engine::DefineTemplate(std::string path, Template make) {
    templates_[std::move(path)] = std::move(make);
}

bool Engine::CanInstantiate(std::string_view path) const {
    return templates_.contains(path) ||
           (path.starts_with(kTemplateFolder) && resources.HasRig(path.substr(kTemplateFolder.size())));
}

std::optional<std::string> Engine::CheckModel(std::string_view path, std::string_view skin) {
    if (templates_.contains(path)) {
        if (skin.empty()) return std::nullopt;
        return fmt::format("\"{}\" is an object template, not a figure with skins", path);
    }
    if (!CanInstantiate(path)) return fmt::format("there is no object template or figure \"{}\"", path);
    // Templates have returned above, so CanInstantiate has matched the folder prefix and the cut
    // leaves the figure's name.
    const std::string_view figure = path.substr(kTemplateFolder.size());
    const std::string_view chosen = skin.empty() ? Figure::kDefaultSkin : skin;
    if (resources.HasSkin(figure, chosen)) return std::nullopt;
    return fmt::format("figure {} has no skin \"{}\"", figure, chosen);
}

Node& Engine::MakeFromTemplate(std::string_view path) {
    Node* made = nullptr;
    if (const auto found = templates_.find(path); found != templates_.end()) {
        made = &found->second();
    } else if (CanInstantiate(path)) {
        made = &NewNode();
        made->Add<Figure>().SetRig(resources.LoadRig(path.substr(kTemplateFolder.size())));
    } else {
        throw base::FatalError("there is no object template or figure \"" + std::string(path) + "\"");
    }
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    made->name = path.substr(path.rfind('/') + 1);
    made->templatePath_ = path;
    return *made;
}

Node& Engine::Instantiate(std::string_view path, Node& parent) {
    Node& made = MakeFromTemplate(path);
    made.SetParent(parent);
    return made;
}

// Starting from the original's template wires the copy's fields and listeners to its own children.
Node& Engine::Clone(const Node& original, Node& parent) {
    Node& copy = original.templatePath_.empty() ? NewNode() : MakeFromTemplate(original.templatePath_);
    copy.CopyFrom(original);
    copy.NotifyCopied(original);
    copy.SetParent(parent);
    return copy;
}

}  // namespace engine
