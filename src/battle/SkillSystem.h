#pragma once

#include "frame/Fwd.h"

// What an active skill's button knows of its row.
class ActiveSkillComponent final : public Component {
public:
    void SetComponent();

    int Num = 0;
    double HeroDmgRate = 0;
    float CoolTime = 0;  // milliseconds
    int LvLimit = 0;
    int UpperSkillLvLimit = 0;
    float BossTimeStopSec = 0;
};

// An active skill's button: strikes the monster once, then cools down. A monster that it brings down falls
// at the next tap or hit.
class ActiveSkillEntity final : public Component {
public:
    void SetEntity();
    void OnClickUseSkillB();
    Routine CalculateCooltime();

    float T = 0;  // seconds of the cool-down that have passed
    bool isTouched = false;
    Image* SkillImg = nullptr;
    Image* CooltimeImg = nullptr;
    ActiveSkillComponent* activeSkillComponent = nullptr;
    // Emitted when the skill strikes, not for a press while it cools down.
    Signal<> onUsed;
};

namespace Quorvel::qox {

// Makes the default skill list, and one hidden button for each active skill.
class SkillSystem final : public Component {
public:
    void SetSkillList();
    void SetActiveSkillBtns();
};

}  // namespace Quorvel::qox
