#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace online {

// The connections that are open, so that they never take the last of the open files: near the limit, each
// newcomer has the oldest kept-alive connection that idles give its file back, or else the oldest that waits
// for chat news, or else the oldest that has not yet said anything. Thread-safe.
class OpenConnections final {
public:
    // Called, outside any lock, on a connection that is to give its file back as soon as it can.
    using GiveBack = std::function<void()>;
    class Place;

    // At most `most` at once, keeping `room` of them for newcomers; 0 is no limit.
    OpenConnections(std::size_t most, std::size_t room) : most_(most), room_(room) {}

    // The newcomer's place, which it keeps until it is dropped.
    std::shared_ptr<Place> Enter(GiveBack giveBack);
    std::size_t Open() const;
    // Asks every open connection to give its file back, as when the service stops. How many there were.
    std::size_t GiveAllBack();

private:
    enum class Kind { Busy, Fresh, Idle, Waiting };

    void Move(Place& place, Kind kind);
    void MoveLocked(Place& place, Kind kind);
    std::list<Place*>* ListOf(Kind kind);
    void Leave(Place& place);

    const std::size_t most_;
    const std::size_t room_;
    mutable std::mutex mutex_;
    std::size_t open_ = 0;
    // Oldest first.
    std::list<Place*> idle_;
    std::list<Place*> waiting_;
    std::list<Place*> fresh_;
    std::list<Place*> all_;
};

class OpenConnections::Place final {
public:
    Place(OpenConnections& table, GiveBack giveBack) : table_(table), giveBack_(std::move(giveBack)) {}
    Place(const Place&) = delete;
    ~Place() { table_.Leave(*this); }

    // Waits for a request: its first, or another on a connection kept alive.
    void Idle() { table_.Move(*this, hasWorked_ ? Kind::Idle : Kind::Fresh); }
    // Holds a chat read that waits for news.
    void Wait() { table_.Move(*this, Kind::Waiting); }
    void Work() {
        hasWorked_ = true;
        table_.Move(*this, Kind::Busy);
    }

private:
    friend class OpenConnections;

    OpenConnections& table_;
    const GiveBack giveBack_;
    Kind kind_ = Kind::Busy;
    std::list<Place*>::iterator at_;
    std::list<Place*>::iterator allAt_;
    bool isGivingBack_ = false;
    bool hasWorked_ = false;
};

}  // namespace online
