/*
 * Shows the pop-up node registered in PlayUiManager after a click.
 */
#include "ui/MessageSystem.h"

#include "frame/Game.h"

void MessageSystem::OnClickPopUp() {
    PlayClick();
    Ui().PopUpUi->SetActive(true);
}
