#pragma once

#include "frame/Fwd.h"

// Small components for looking into the running game. None of them changes its state.

// Marks where one letter of a text is drawn.
class TextTest final : public Component {
public:
    void PrintPos();
    // Leaves an object named "point" there, with a red ray that shows for 50 seconds.
    void PrintWorldPos(Vec2 testPoint);

    Text* textComp = nullptr;
    int charIndex = 0;
};

// Adds one more formula service beside the given one.
class Test final : public Component {
public:
    void Start() override;

    CalculatorSystem* calculatorSystem = nullptr;
};

class CreateTool final : public Component {};

namespace Quorvel::qox {

// Shows the hero record's TouchDamage once, two seconds after it is made.
class ProtoTypeCheck final : public Component {
public:
    void Awake() override { StartRoutine(ShowLater()); }

    Text* TouchGetCoin = nullptr;

    // Spare: nothing uses these yet.
    Text *TouchDamage{}, *CurrentExp{}, *NeedExp{}, *GetCoin{};

private:
    Routine ShowLater();
};

}  // namespace Quorvel::qox
