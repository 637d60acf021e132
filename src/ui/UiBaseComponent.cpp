/*
 * Hides a panel on its X button; SetComponent must have set UiObj first.
 */
#include "ui/UiBaseComponent.h"

#include "frame/Game.h"
#include "items/ChestBoxEntity.h"

namespace Quorvel::qox {

void UiBaseComponent::OnClickXUiObj() {
    UiObj->SetActive(false);
    Ui().chestBoxEntity->node().SetActive(false);
}

}  // namespace Quorvel::qox
