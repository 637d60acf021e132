/*
 * Drives coroutines from a list of shared states. Start ties a routine to its owner and resumes it
 * at once; a wait leaves its length in the promise, which Resume turns into a wake time; Step
 * resumes the entries that are due and then drops those that have stopped, finished or lost their
 * owner. Stop and StopAll only clear a flag, and the coroutine frame is destroyed with the last
 * reference to its State.
 */
#include "engine/scene/Routine.h"

#include "engine/Engine.h"

namespace engine {
namespace {

// Keeps sixty frames of 1/60 s from falling short of a second by a rounding error.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

struct Routine::State {
    explicit State(std::coroutine_handle<promise_type> handle) : coroutine(handle) {}
    ~State() { coroutine.destroy(); }

    std::coroutine_handle<promise_type> coroutine;
    const Object* owner = nullptr;
    Lifetime ownerLifetime;
    double wakeTime = 0;
    std::uint64_t lastFrame = 0;
    bool running = false;
    bool executing = false;
    bool listed = false;
};

Routine Routine::promise_type::get_return_object() {
    Routine routine;
    routine.state_ = std::make_shared<State>(std::coroutine_handle<promise_type>::from_promise(*this));
    return routine;
}

bool Routine::IsRunning() const {
    return state_ && state_->running && state_->ownerLifetime;
}

void Routine::Stop() const {
    if (state_) state_->running = false;
}

void Scheduler::Start(const Object& owner, const Routine& routine) {
    const std::shared_ptr<Routine::State> state = routine.state_;
    if (!state || routine.IsRunning() || !owner.IsAlive()) return;
    // done() may be asked only of a suspended coroutine, hence the test of `executing` first.
    if (!state->executing && state->coroutine.done()) return;

    state->owner = &owner;
    state->ownerLifetime = owner.GetLifetime();
    state->running = true;
    // The flag keeps a routine that is stopped and restarted before the next sweep from being
    // listed twice.
    if (!std::exchange(state->listed, true)) listed_.push_back(state);
    // A routine that restarts itself from within simply goes on.
    if (!state->executing) Resume(*state);
}

void Scheduler::StopAll(const Object& owner) {
    for (const auto& state : listed_) {
        if (state->owner == &owner) state->running = false;
    }
}

void Scheduler::Step() {
    Engine& engine = Engine::Current();
    const double now = engine.Time() + kTimeTolerance;
    // By index: a step may start further routines.
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        Routine::State& state = *listed_[i];
        // A wait of 0 is over at once, so only the frame number keeps NextFrame from resuming
        // again in the same frame. The reference to the state survives growth of the list, which
        // holds pointers.
        if (state.wakeTime > now || state.lastFrame == engine.Frame()) continue;
        if (state.running && state.ownerLifetime) engine.RunEvent([&] { Resume(state); });
    }
    std::erase_if(listed_, [](const auto& state) {
        state->listed = state->running && state->ownerLifetime;
        return !state->listed;
    });
}

void Scheduler::Resume(Routine::State& state) {
    state.executing = true;
    state.coroutine.resume();
    state.executing = false;
    if (state.coroutine.done()) state.running = false;
    state.wakeTime = Engine::Current().Time() + state.coroutine.promise().wait;
    state.lastFrame = Engine::Current().Frame();
}

}  // namespace engine
