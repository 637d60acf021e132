#pragma once

#include "frame/Singleton.h"

namespace Quorvel::qox {

// The root of the whole run: owns the formulas, the save gateway and the two ad networks' components.
class WorldManager final : public Singleton<WorldManager> {
public:
    void Start() override;
    void SetSystems();

    CalculatorSystem* calculatorSystem = nullptr;
    LoaderSystem* loaderSystem = nullptr;
    UnityAdSystem* unityAdSystem = nullptr;
    AdmobSystem* admobSystem = nullptr;
    DataManager* dataManager = nullptr;
    Node* Canvas = nullptr;
    bool isTestLogin = false;
    bool isFirstUiCall = false;
    bool isTestAd = false;
    Seconds OneSec{1};
};

}  // namespace Quorvel::qox
