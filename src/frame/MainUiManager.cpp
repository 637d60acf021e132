/*
 * Opens the agreement panel, clearing earlier handlers so that agreeing saves once.
 */
#include "frame/MainUiManager.h"

#include "frame/PlayNanooManager.h"

void AgreementP::SetAgreementP() {
    AgreeB->onClick.Clear();
    AgreeB->onClick.Add([] { PlayNanooManager::instance->FirstSaveNanoo(); });
    node().SetActive(true);
}
