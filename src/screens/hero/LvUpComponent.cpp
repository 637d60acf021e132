/*
 * Turns a held button into repeated clicks: a press starts a routine that waits OneSec, then emits
 * onClick at QuarterSec intervals while Check holds and the button stays interactable.
 */
#include "screens/hero/LvUpComponent.h"

namespace Quorvel::qox {

void LvUpComponent::Awake() {
    LvUpB = node().GetAllInChildren<Button>().at(0);
    LvUpB->onPointerDown.Add(*this, [this] { OnPointerDown(); });
    LvUpB->onPointerUp.Add(*this, [this] { OnPointerUp(); });
}

void LvUpComponent::OnPointerDown() {
    StartRoutine(RepeatWhileHeld());
}

Routine LvUpComponent::RepeatWhileHeld() {
    Check = true;
    co_await OneSec;
    while (Check && LvUpB->IsInteractable()) {
        LvUpB->onClick.Emit();
        co_await QuarterSec;
    }
}

}  // namespace Quorvel::qox
