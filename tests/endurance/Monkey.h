#pragma once

#include <map>

#include "drive/Driver.h"

namespace tests {

// Presses, holds, drags and types at random among the widgets that can be reached, and now and then cuts the
// service off, slows it down or restarts the game.
class Monkey final {
public:
    Monkey(drive::Driver& game, std::uint64_t seed) : game_(game), random_(seed) {}

    void Act();
    // Presses on until the field can be tapped again; false if nothing leads there.
    bool FindWayOut();

    const std::string& LastAction() const { return lastAction_; }
    // The smallest side of any widget that it has pressed, by name and in canvas units.
    const std::map<std::string, float>& Pressed() const { return pressed_; }

private:
    bool Chance(int oneIn) { return random_.Range(0, oneIn) == 0; }
    template <class List>
    auto& AnyOf(List& list) {
        return *std::next(std::begin(list), random_.Range(0, static_cast<int>(std::size(list))));
    }
    engine::Vec2 AnyPoint();
    engine::Node* AnyReachable();

    void UseWidget();
    void Swipe();
    void Disturb();
    void Restart();

    drive::Driver& game_;
    base::Random random_;
    std::string lastAction_;
    std::map<std::string, float> pressed_;
};

}  // namespace tests
