/*
 * Runs the game frame by frame and fits two rhythms of input into one frame counter. Wait() and
 * AwaitTurn() step until a time or the next press is due, and Step() taps the field in passing. A
 * click made through ClickIfReachable() counts as a frame too. Press() falls back on
 * ClosePopups(), which answers popups through the same ClickIfReachable().
 */
#include "bot/Hands.h"

#include "engine/ui/Widgets.h"
#include "frame/Game.h"
#include "items/BossRewardUi.h"
#include "items/Rebirth.h"
#include "screens/menus/LoginEventP.h"
#include "ui/AnnounceBoxUi.h"
#include "ui/TutorialP.h"
#include "ui/TutorialUi.h"

namespace bot {
namespace {

constexpr int kFramesPerTap = 12;
constexpr int kFramesPerPress = 60;
constexpr double kPopupPatienceSeconds = 120;
constexpr float kSearchStep = 0.2f;

std::vector<Node*> ShownPopups() {
    std::vector<Node*> popups{&Ui().announceBoxUi->node(), &Ui().bossRewardUi->node(),
                              &Ui().rebirthUi->node(), &Ui().loginEventP->node(), Ui().BossLoseP};
    for (TutorialUi* overlay : Ui().tutorialP->Tutorialsobj) popups.push_back(&overlay->node());
    std::erase_if(popups, [](const Node* popup) { return !popup->IsShown(); });
    return popups;
}

bool IsField(Vec2 point) {
    return Pointer::WidgetAt(point) == Ui().TouchScreenButton;
}

std::optional<Vec2> FindUncoveredField() {
    // Goes down a single column and takes the first point where the hit test meets the field
    // itself.
    for (float y = kWorldHeight / 2 - kSearchStep; y > -kWorldHeight / 2; y -= kSearchStep) {
        if (const Vec2 point{kWorldWidth / 4, y}; IsField(point)) return point;
    }
    return std::nullopt;
}

}  // namespace

Hands::Hands(drive::Driver& driver, std::function<void(double)> afterFrame)
    : driver_(driver), afterFrame_(std::move(afterFrame)) {}

void Hands::Wait(double seconds) {
    for (const double end = Now() + seconds; Now() < end;) Step();
}

void Hands::Press(Node& widget) {
    AwaitTurn();
    if (ClickIfReachable(widget)) return;
    // The driver says what is wrong.
    if (ShownPopups().empty()) return driver_.Click(widget);
    ClosePopups();
    AwaitTurn();
    // A widget still out of reach after a popup was answered is not reported as a driver failure,
    // since the screen may have changed.
    if (!ClickIfReachable(widget)) throw Interrupted();
}

void Hands::ClosePopups() {
    // The limit holds for the whole series of popups, not for each one.
    for (const double limit = Now() + kPopupPatienceSeconds; !ShownPopups().empty();) {
        if (Now() > limit) throw drive::Failure(ShownPopups().front()->name + " does not close");
        AwaitTurn();
        AnswerPopup();
    }
}

void Hands::Step() {
    if (frame_ >= nextTap_) Tap();
    driver_.Step();
    AfterFrame();
}

void Hands::AfterFrame() {
    ++frame_;
    afterFrame_(Now());
}

void Hands::Tap() {
    nextTap_ = frame_ + kFramesPerTap;
    if (!ShownPopups().empty()) return;
    // The last point is kept while it is free, so the search runs only once something covers it.
    const std::optional<Vec2> point = IsField(tapPoint_) ? tapPoint_ : FindUncoveredField();
    if (!point) return;
    tapPoint_ = *point;
    Engine::Current().pointer.Press(tapPoint_);
    Engine::Current().pointer.Release(tapPoint_);
}

void Hands::AwaitTurn() {
    while (frame_ < nextPress_) Step();
}

bool Hands::ClickIfReachable(Node& widget) {
    if (!widget.IsShown() || !drive::IsClickable(widget)) return false;
    // Counted from before the click: after a press in frame 100 the next may come in frame 160.
    nextPress_ = frame_ + kFramesPerPress;
    driver_.Click(widget);
    AfterFrame();
    return true;
}

// Any button of a popup leads on. One whose buttons are locked is waited for.
void Hands::AnswerPopup() {
    for (Node* popup : ShownPopups()) {
        for (Button* button : popup->GetAllInChildren<Button>()) {
            // A press may change what is shown, so the list is not used any further.
            if (ClickIfReachable(button->node())) return;
        }
    }
    // Lets frames pass, without which the limit in ClosePopups() would not be reached.
    Wait(0.1);
}

}  // namespace bot
