#pragma once

#include "frame/Fwd.h"

// The player of skill effects. Each row of Dravik_SkillEffectMaker is a step: one object that waits, shows,
// moves and grows, may repeat, and may start another step of its group.

struct EffectTimeComponent final : Component {
    std::string StartWhen;
    float StartTime = 0;  // milliseconds
    int Repeat = 0;
};

struct EffectPositionComponent final : Component {
    Vec2 StartPos{0};
    Vec2 EndPos{0};
    Vec2 StartSize{0};
    Vec2 EndSize{0};
};

// Durations in seconds.
struct EffectMoveComponent final : Component {
    float StartMoveSpd = 0;
    float EndMoveSpd = 0;
    float StartSizeSpd = 0;
    float EndSizeSpd = 0;
    float StartColorSpd = 0;
    float EndColorSpd = 0;
};

// Plays one step.
class EffectStatusComponent final : public Component {
public:
    void StartEffect();
    Routine EffectDo();

    int idNum = 0;
    Node* EffectObj = nullptr;
    std::string GroupName;
    std::string PrefabName;
    int ToConnect = -1;
    int repeat = 0;  // plays finished in this run

private:
    void FinishPlay();
};

class SkillEffectEntity final : public Component {
public:
    void SetComponent();

    EffectStatusComponent* effectStatusComponent = nullptr;
    EffectTimeComponent* effectTimeComponent = nullptr;
    EffectPositionComponent* effectPositionComponent = nullptr;
    EffectMoveComponent* effectMoveComponent = nullptr;
};

// Child i of its object is step i.
class SkillEffectSystem final : public Component {
public:
    // Call once EffectObj is filled.
    void MakeSkillEffectEntity();
    void OnClickTestShowEffect(std::string_view GroupName);
    void SetAllSkillEffect() {}

    // The template path of each step.
    std::vector<std::string> EffectObj;
    // The steps of the group that was played last.
    std::vector<Node*> NowEffectList;
};
