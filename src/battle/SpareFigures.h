/*
 * Declares small components that hold data for a pet, a weapon and parts of the UI, with little
 * behaviour of their own. PetEntity and WeaponEntity share a pattern: SetEntity adds the data
 * component to the same node and keeps a plain pointer to it. SetEntity does not itself call
 * SetComponent on what it adds.
 */
#pragma once

#include "frame/Fwd.h"

// Components that a scene may place, although none does at present.

namespace Quorvel::qox {

// A pet as a plain picture. The pets on the field are PetSystem's figures.
class PetStatusComponent final : public Component {
public:
    void SetComponent();

    Vec2 StartPos{0};
    Vec2 Scale{0};
    double GetCoin = 0;
    double TouchGetCoin = 0;
    double AddDpsRate = 0;
    int Lv = 0;
    // Null until SetComponent has run.
    SpriteRenderer* PetSpriteRenderer = nullptr;
};

class PetEntity final : public Component {
public:
    void SetEntity() { petStatusComponent = &node().Add<PetStatusComponent>(); }

    PetStatusComponent* petStatusComponent = nullptr;
};

}  // namespace Quorvel::qox

struct WeaponStatusData {
    std::string WeaponName;
    int Lv = 0;
    double UpHeroTabDamageRate = 0;
    double UpHeroTabDamage = 0;
    double UpHeroTabDPSRate = 0;
    double UpHeroTabDPS = 0;
};

class WeaponComponent final : public Component {
public:
    // Puts back the empty name and the zeros, dropping whatever was held.
    void SetComponent() { weaponStatusData = {}; }

    WeaponStatusData weaponStatusData;
};

class WeaponEntity final : public Component {
public:
    void SetEntity() { weaponComponent = &node().Add<WeaponComponent>(); }

    WeaponComponent* weaponComponent = nullptr;
};

class FrameComponent final : public Component {
public:
    // Frame must point to an image before this is called.
    void SetFrame() { Frame->sprite = FrameSprite; }

    Image* Frame = nullptr;
    Sprite FrameSprite = nullptr;
};

class ActiveSkillP final : public Component {
public:
    void SetActiveSkillUi() {}

    std::vector<Button*> SkillBtns;
};

class MonsterUI final : public Component {
public:
    Slider* MonsterHpSlider = nullptr;
    Text* MonsterHpTxt = nullptr;
};

// These add nothing to Component and differ only in type.
class MercenarySpriteComponent final : public Component {};
class EffectObjMakeComponent final : public Component {};
class SiegeWeaponSystem final : public Component {};
class WeaponSystem final : public Component {};
