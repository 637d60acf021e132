#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// Sets the play scene up in one uninterrupted call: pools and defaults, the save over them, then the field
// and the panels from the loaded state. Later steps rely on earlier ones, so their order is fixed.
class PlaySceneLoader final : public Component {
public:
    void Start() override;

    void SetStage();
    void SetEffectEntity();
    void SetUiPool();
    void SetHeroEntity();
    void SetMercenaryEntity() {}
    void SetWeaponEntity();
    void SetPet();
    void SetSiegeWeaponEntity();
    void SetTouchScreen();
    void SetMonsterEntity();
    void SetBossB();
    void SetCalculate();
    void SetCoroutines();
    void SetUiStart();
    void PreloadMenuPanels();

private:
    void BuildDefaults();
    void ConnectOnlinePanels();
    void ShowLoadedState();
    void BeginPlay();
};

}  // namespace Quorvel::qox
