#pragma once

#include "drive/Driver.h"
#include "frame/Fwd.h"

namespace bot {

// A popup came up on the way to a widget, and answering it left another screen.
struct Interrupted {};

// All that the bot can do to the game: five taps a second on whatever is left uncovered of the field, and
// one other press a second, both through the real hit test. It never holds a button. Popups that get in the
// way are answered, each with a press of its own.
class Hands final {
public:
    // `afterFrame` is given the seconds played so far.
    Hands(drive::Driver& driver, std::function<void(double)> afterFrame);

    double Now() const { return frame_ * app::kFrameSeconds; }
    // Only taps.
    void Wait(double seconds);
    // Throws Interrupted, or a drive::Failure if the widget is out of reach for no such reason.
    void Press(Node& widget);
    void Press(Component* widget) { Press(widget->node()); }
    void ClosePopups();

private:
    void Step();
    void AfterFrame();
    void Tap();
    void AwaitTurn();
    bool ClickIfReachable(Node& widget);
    void AnswerPopup();

    drive::Driver& driver_;
    std::function<void(double)> afterFrame_;
    long frame_ = 0;
    long nextTap_ = 0;
    long nextPress_ = 0;
    Vec2 tapPoint_{0};
};

}  // namespace bot
