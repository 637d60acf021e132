/*
 * Runs timed changes of values on scene objects. The functions in the tween namespace wrap getters
 * and setters into a begin function, and Tweens::Play stores it in a shared state that the
 * returned Tween handle also points to. Each Step advances the states, calls begin once when the
 * delay is over, applies the eased progress, drops what is finished or dead, and only then runs
 * the completion callbacks.
 */
#include "engine/motion/Tween.h"

#include "engine/Engine.h"
#include "engine/render/Graphics.h"

namespace engine {

struct Tween::State {
    const Object* target;
    Lifetime lifetime;
    float duration;
    std::function<Tweens::Apply()> begin;
    Tweens::Apply apply;
    std::function<void()> onComplete;
    // Filled by Insert. The members also stand in Tweens::playing_ and are stepped there; this
    // list serves Kill.
    std::vector<Tween> members;
    Ease ease = Ease::OutQuad;
    float delay = 0;
    double elapsed = 0;
    bool over = false;
};

float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutBack: {
            constexpr float kOvershoot = 1.70158f;
            const float u = t - 1;
            // Passes 1 before settling: at t = 0.5, u is -0.5 and the result about 1.088.
            return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
        }
    }
    return t;
}

// The setters change the shared state, so they are const and act on each copy of the handle.
Tween Tween::SetEase(Ease ease) const {
    state_->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    state_->delay = seconds;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    state_->onComplete = std::move(callback);
    return *this;
}

// Replaces the delay that `tween` had. The sequence lasts until its latest end: 0.5 seconds
// inserted at 0 and 0.4 at 0.3 make 0.7. The length of `tween` is read now, so a nested sequence
// must be filled before it is inserted.
Tween Tween::Insert(float time, const Tween& tween) const {
    state_->members.push_back(tween.SetDelay(time));
    state_->duration = std::max(state_->duration, time + tween.state_->duration);
    return *this;
}

void Tween::Kill() const {
    if (!state_) return;
    state_->over = true;
    for (const Tween& member : state_->members) member.Kill();
}

bool Tween::IsPlaying() const {
    return state_ && !state_->over && state_->lifetime;
}

Tween Tweens::Play(const Object& target, float seconds, std::function<Apply()> begin) {
    return Tween(playing_.emplace_back(std::make_shared<Tween::State>(
        Tween::State{&target, target.GetLifetime(), seconds, std::move(begin)})));
}

// Only marks the states, so an apply function may call it while Step is walking the list.
void Tweens::Kill(const Object& target) {
    for (const auto& state : playing_) {
        if (state->target == &target) Tween(state).Kill();
    }
}

void Tweens::Step(float seconds) {
    constexpr double kTolerance = 1e-6;
    std::vector<std::shared_ptr<Tween::State>> completed;
    // The count is taken beforehand, so tweens started by an apply function wait for the next
    // step. They may make the vector grow, but `state` refers to the shared object, which does not
    // move.
    for (std::size_t i = 0, count = playing_.size(); i < count; ++i) {
        Tween::State& state = *playing_[i];
        if (state.over || !state.lifetime) continue;
        state.elapsed += seconds;
        const double time = state.elapsed - state.delay;
        if (time < 0) continue;
        if (!state.apply) state.apply = state.begin();
        // The tolerance keeps rounding in the summed time from costing an extra step. A duration
        // of 0 is over at once, so the division below is not reached.
        state.over = time + kTolerance >= state.duration;
        // The last step passes exactly 1, whatever the ease.
        state.apply(state.over ? 1 : ApplyEase(state.ease, static_cast<float>(time / state.duration)));
        if (state.over && state.onComplete) completed.push_back(playing_[i]);
    }
    std::erase_if(playing_, [](const auto& state) { return state->over || !state->lifetime; });
    for (const auto& state : completed) {
        // An earlier callback may have ended this target's life, so it is checked again.
        if (state->lifetime) Engine::Current().RunEvent(state->onComplete);
    }
}

namespace tween {
namespace {

template <class Value, class Get, class Set>
Tween To(const Object& target, Value to, float seconds, Get get, Set set) {
    // The start value is read when begin runs, after the delay, so a tween starts from wherever
    // the one before it left the value.
    return Engine::Current().tweens.Play(target, seconds, [=]() -> Tweens::Apply {
        // Not Lerp: an overshooting ease goes past 1.
        return [=, from = get()](float t) { set(t == 1 ? to : from + (to - from) * t); };
    });
}

}  // namespace

Tween Move(Node& node, Vec2 worldPosition, float seconds) {
    return To(
        node, worldPosition, seconds, [&] { return node.WorldPosition(); },
        [&](Vec2 value) { node.SetWorldPosition(value); });
}

Tween LocalMove(Node& node, Vec2 position, float seconds) {
    return To(
        node, position, seconds, [&] { return node.LocalPosition(); },
        [&](Vec2 value) { node.SetLocalPosition(value); });
}

Tween LocalMoveY(Node& node, float y, float seconds) {
    return To(
        node, y, seconds, [&] { return node.LocalPosition().y; },
        [&](float value) {
            // Reads x afresh at each step, so another tween may move the node sideways meanwhile.
            node.SetLocalPosition({node.LocalPosition().x, value});
        });
}

Tween Scale(Node& node, Vec2 scale, float seconds) {
    return To(
        node, scale, seconds, [&] { return node.LocalScale(); },
        [&](Vec2 value) { node.SetLocalScale(value); });
}

Tween Tint(Graphic& graphic, Color color, float seconds) {
    return To(
        graphic, color, seconds, [&] { return graphic.color; }, [&](Color value) { graphic.color = value; });
}

Tween Fade(Graphic& graphic, float alpha, float seconds) {
    return To(
        graphic, alpha, seconds, [&] { return graphic.color.a; },
        [&](float value) { graphic.color.a = value; });
}

Tween Shake(Node& node, float seconds, float strength, int vibrato, float randomnessDegrees) {
    const int jolts = std::max(2, static_cast<int>(vibrato * seconds));
    // The first and last points stay zero, so the shake starts and ends with the node in place.
    std::vector<Vec2> path(jolts + 1, Vec2{0});
    // A source of its own: what is only seen must not change the game's draws.
    base::Random random(Engine::Current().Frame());
    float degrees = random.Range(0.0f, 360.0f);
    for (int i = 1; i < jolts; ++i) {
        // The reach falls evenly: with 10 jolts, the first has the full strength and the ninth a
        // fifth of it.
        path[i] = Affine::Of(Vec2{0}, degrees, Vec2{strength * (jolts - i + 1) / jolts}).x;
        // Half a turn plus some scatter throws the next jolt to roughly the opposite side.
        degrees += 180 + random.Range(-randomnessDegrees, randomnessDegrees);
    }
    const auto apply = [&node, jolts, path = std::move(path)](float t) {
        // At t = 1 the product equals `jolts`, which would read past the path's end. The last
        // index is held instead, and the Lerp reaches the final point.
        const int index = std::min(static_cast<int>(t * jolts), jolts - 1);
        node.flourish.offset = Lerp(path[index], path[index + 1], t * jolts - index);
    };
    return Custom(node, seconds, apply).SetEase(Ease::Linear);
}

Tween Typewrite(Text& text, std::string line, float seconds) {
    Kill(text);
    text.Set(line);
    // The tween first acts in the next step, so the line is hidden here until then.
    text.revealed = 0;
    return Custom(text, seconds, [&text](float t) { text.revealed = t; }).SetEase(Ease::Linear);
}

Tween Custom(const Object& target, float seconds, Tweens::Apply apply) {
    return Engine::Current().tweens.Play(target, seconds, [apply = std::move(apply)] { return apply; });
}

Tween Sequence(const Object& target) {
    // The length of 0 grows with Insert. Fill the sequence before the next step, because an empty
    // one completes there.
    return Custom(target, 0, [](float) {});
}

void Kill(const Object& target) {
    Engine::Current().tweens.Kill(target);
}

}  // namespace tween
}  // namespace engine
