/*
 * Starts the run: adds the systems to the root node, applies the host settings, then starts both
 * ad networks.
 */
#include "frame/WorldManager.h"

#include "base/Log.h"
#include "battle/CalculatorSystem.h"
#include "frame/AdmobSystem.h"
#include "frame/DataManager.h"
#include "frame/Host.h"
#include "frame/MainUiManager.h"
#include "frame/Placeholders.h"
#include "frame/UnityAdSystem.h"

namespace Quorvel::qox {

void WorldManager::Start() {
    Host& host = *Host::instance;
    host.targetFrameRate = 60;
    // Must come before the ad calls below, which go through pointers that are null until the
    // components are added.
    SetSystems();
    base::SetLogEnabled(host.isDeveloper);
    host.keepsScreenAwake = true;
    MainUiManager::instance->VersionTxt->Set(Dravik_PublicData::Text("DataTable_Version"));
    unityAdSystem->Initialize();
    admobSystem->Init();
}

void WorldManager::SetSystems() {
    node().AddEach(loaderSystem, calculatorSystem, dataManager, unityAdSystem, admobSystem);
}

}  // namespace Quorvel::qox
