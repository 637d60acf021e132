#pragma once

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

// A timed routine: a coroutine that waits with `co_await Seconds{1}` or `co_await NextFrame{}`.
// Calling the function only makes it; Component::StartRoutine runs it. Copies share one routine, so a kept
// one can be stopped and started again, and then goes on at once after the wait in which it was stopped.
// Take a routine's arguments by value: a reference would dangle after the first wait.
class Routine final {
public:
    struct promise_type {
        double wait = 0;

        Routine get_return_object();
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Routine() = default;

    bool IsRunning() const;
    void Stop() const;

private:
    friend class Scheduler;
    struct State;

    std::shared_ptr<State> state_;
};

struct Seconds {
    double seconds;

    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const {
        routine.promise().wait = seconds;
    }
    void await_resume() const {}
};

struct NextFrame : Seconds {
    NextFrame() : Seconds{0} {}
};

// Resumes the running routines whose wait is over, each at most once a frame.
class Scheduler final {
public:
    // Runs the routine up to its next wait. One that is already running is left alone.
    void Start(const Object& owner, const Routine& routine);
    void StopAll(const Object& owner);
    void Step();

private:
    static void Resume(Routine::State& state);

    std::vector<std::shared_ptr<Routine::State>> listed_;
};

}  // namespace engine
