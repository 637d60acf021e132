#pragma once

#include "frame/Fwd.h"

class TutorialUi;

// The values of PlayerData::TutorialProgress. Each line of the first two overlays adds one step.
namespace tutorial {
inline constexpr int kStep = 10;
inline constexpr int kWelcomeDue = 10;
inline constexpr int kGiftDue = 40;
inline constexpr int kFirstKillDue = 50;
inline constexpr int kRebirthDue = 70;
inline constexpr int kDone = 71;
}  // namespace tutorial

// The parent of the tutorial's overlays, which opens each one when the saved counter says that it is due.
class TutorialP final : public Component {
public:
    void SetTutorial();
    void SetFirstKillMonTutorial();
    void SetFirstStage100Tutorial();

    std::vector<TutorialUi*> Tutorialsobj;

private:
    void OpenIfDue(int index, int due, int done);
};
