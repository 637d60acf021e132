/*
 * Opens one of three overlays when the saved progress lies in its range and no other overlay is
 * active.
 */
#include "ui/TutorialP.h"

#include "frame/Game.h"
#include "ui/TutorialUi.h"

void TutorialP::SetTutorial() {
    OpenIfDue(0, tutorial::kWelcomeDue, tutorial::kFirstKillDue);
}

void TutorialP::SetFirstKillMonTutorial() {
    OpenIfDue(1, tutorial::kFirstKillDue, tutorial::kRebirthDue);
}

void TutorialP::SetFirstStage100Tutorial() {
    constexpr int kStageAfterTheHundredth = 101;
    // Tests for equality, so calls at other stages do nothing.
    if (Player().CurrentStage != kStageAfterTheHundredth) return;
    Tutorialsobj[2]->RebirthB->node().SetActive(false);
    OpenIfDue(2, tutorial::kRebirthDue, tutorial::kDone);
}

// A counter between the two values was saved in the middle of the overlay, which then starts again.
void TutorialP::OpenIfDue(int index, int due, int done) {
    int& progress = Player().TutorialProgress;
    // For the welcome, from 10 up to but not including 50, a saved 30 opens it and goes back to
    // 10, while 50 does not.
    if (progress < due || progress >= done) return;
    const auto isOpen = [](const TutorialUi* overlay) { return overlay->node().IsActive(); };
    if (std::ranges::any_of(Tutorialsobj, isOpen)) return;
    progress = due;
    Tutorialsobj[index]->SetSpeak(index);
}
