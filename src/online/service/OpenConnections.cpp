/*
 * Keeps open connections in lists ordered by age under one mutex, and picks which is asked to give
 * its file back. Callbacks are copied under the lock and run after it, since one that drops its
 * place comes back through Leave, which takes the same mutex.
 */
#include "online/service/OpenConnections.h"

#include <vector>

namespace online {

std::shared_ptr<OpenConnections::Place> OpenConnections::Enter(GiveBack giveBack) {
    auto place = std::make_shared<Place>(*this, std::move(giveBack));
    GiveBack givingBack;
    {
        const std::lock_guard lock(mutex_);
        ++open_;
        place->allAt_ = all_.insert(all_.end(), place.get());
        // With most_ 10 and room_ 2, the ninth connection is the first to have another give way: 9
        // + 2 > 10. The newcomer is in none of the three lists yet, so it cannot be picked itself.
        if (most_ > 0 && open_ + room_ > most_) {
            std::list<Place*>& oldest = !idle_.empty() ? idle_ : !waiting_.empty() ? waiting_ : fresh_;
            if (!oldest.empty()) {
                Place& giver = *oldest.front();
                oldest.pop_front();
                // at_ is stale after the pop; Busy has no list, so nothing erases through it
                // later.
                giver.kind_ = Kind::Busy;
                giver.isGivingBack_ = true;
                // A copy: the place may leave as soon as the lock is let go.
                givingBack = giver.giveBack_;
            }
        }
    }
    if (givingBack) givingBack();
    return place;
}

std::size_t OpenConnections::GiveAllBack() {
    std::vector<GiveBack> givingBack;
    {
        const std::lock_guard lock(mutex_);
        for (Place* place : all_) {
            if (place->isGivingBack_) continue;
            // Must come before the flag is set, as MoveLocked ignores a place that is giving back.
            MoveLocked(*place, Kind::Busy);
            place->isGivingBack_ = true;
            givingBack.push_back(place->giveBack_);
        }
    }
    for (const GiveBack& giveBack : givingBack) giveBack();
    return givingBack.size();
}

std::size_t OpenConnections::Open() const {
    const std::lock_guard lock(mutex_);
    return open_;
}

void OpenConnections::Move(Place& place, Kind kind) {
    const std::lock_guard lock(mutex_);
    MoveLocked(place, kind);
}

void OpenConnections::MoveLocked(Place& place, Kind kind) {
    if (place.kind_ == kind || place.isGivingBack_) return;
    if (std::list<Place*>* list = ListOf(place.kind_)) list->erase(place.at_);
    place.kind_ = kind;
    if (std::list<Place*>* list = ListOf(kind)) place.at_ = list->insert(list->end(), &place);
}

std::list<OpenConnections::Place*>* OpenConnections::ListOf(Kind kind) {
    switch (kind) {
        case Kind::Busy:
            return nullptr;
        case Kind::Fresh:
            return &fresh_;
        case Kind::Idle:
            return &idle_;
        case Kind::Waiting:
            return &waiting_;
    }
    return nullptr;
}

void OpenConnections::Leave(Place& place) {
    const std::lock_guard lock(mutex_);
    // Cleared so that MoveLocked acts again and takes the place off its list before it is
    // destroyed.
    place.isGivingBack_ = false;
    MoveLocked(place, Kind::Busy);
    all_.erase(place.allAt_);
    --open_;
}

}  // namespace online
