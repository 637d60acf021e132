#pragma once

#include <deque>
#include <functional>

namespace online {

using Event = std::function<void()>;
// Runs one event, with whatever the game does around each: it commits the save afterwards.
using EventRunner = std::function<void(const Event&)>;

// What the services have to tell the game, held until the next frame so that no caller is re-entered.
class EventQueue final {
public:
    void Post(Event event) { events_.push_back(std::move(event)); }

    // Runs the events posted so far; those that they post wait for the next call.
    void Run(const EventRunner& runEvent) {
        for (auto count = events_.size(); count > 0 && !events_.empty(); --count) {
            const Event event = std::move(events_.front());
            events_.pop_front();
            runEvent(event);
        }
    }

private:
    std::deque<Event> events_;
};

// A listener that may be replaced or gone by the time its events run.
template <class Listener>
class ListenerSlot final {
public:
    explicit ListenerSlot(EventQueue& events) : events_(events) {}

    void Set(Listener* listener) { listener_ = listener; }

    template <class Method, class... Args>
    void Post(Method method, Args... args) {
        events_.Post([this, method, args...] {
            if (listener_) (listener_->*method)(args...);
        });
    }

private:
    EventQueue& events_;
    Listener* listener_ = nullptr;
};

}  // namespace online
