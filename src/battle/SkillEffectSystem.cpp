/*
 * Builds the steps of skill effects from table rows and plays them by group. MakeSkillEffectEntity
 * gives each row an object with four components and a hidden effect. OnClickTestShowEffect gathers
 * a group in NowEffectList and starts its "Now" steps. From there the steps drive themselves:
 * EffectDo plays one round, and the end of its tweens calls FinishPlay, which starts connected
 * steps from that list and then repeats or resets.
 */
#include "battle/SkillEffectSystem.h"

namespace {

// A step holds its start pose for this long before it heads for its end pose.
constexpr float kHoldSeconds = 1;

void CopyRow(const Dravik_SkillEffectMaker& row, SkillEffectEntity& step) {
    EffectStatusComponent& status = *step.effectStatusComponent;
    status.idNum = row.idNum;
    status.PrefabName = row.PrefabName;
    status.GroupName = row.GroupName;
    status.ToConnect = row.ToConnect;

    EffectTimeComponent& time = *step.effectTimeComponent;
    time.StartWhen = row.StartWhen;
    time.StartTime = row.StartTime;
    time.Repeat = row.Repeat;

    EffectPositionComponent& pose = *step.effectPositionComponent;
    pose.StartPos = row.StartPosition;
    pose.EndPos = row.EndPosition;
    pose.StartSize = row.StartSize;
    pose.EndSize = row.EndSize;

    EffectMoveComponent& speed = *step.effectMoveComponent;
    speed.StartMoveSpd = row.StartMoveSpd;
    speed.EndMoveSpd = row.EndMoveSpd;
    speed.StartSizeSpd = row.StartSizeSpd;
    speed.EndSizeSpd = row.EndSizeSpd;
    speed.StartColorSpd = row.StartColorSpd;
    speed.EndColorSpd = row.EndColorSpd;
}

}  // namespace

void SkillEffectSystem::MakeSkillEffectEntity() {
    for (const Dravik_SkillEffectMaker& row : Dravik_SkillEffectMaker::All()) {
        SkillEffectEntity& step = node().AddChild("EffectEntity").Add<SkillEffectEntity>();
        // Has to come before CopyRow, which writes through the four component pointers set here.
        step.SetComponent();
        Node& effect = Instantiate(EffectObj.at(row.Index), step.node());
        effect.SetActive(false);
        step.effectStatusComponent->EffectObj = &effect;
        CopyRow(row, step);
    }
}

void SkillEffectSystem::OnClickTestShowEffect(std::string_view GroupName) {
    NowEffectList.clear();
    for (Node* step : node().Children()) {
        if (step->Get<EffectStatusComponent>()->GroupName == GroupName) NowEffectList.push_back(step);
    }
    // A second pass, so that the list is complete before a step starts: FinishPlay searches it for
    // the steps to start next.
    for (const Node* step : NowEffectList) {
        if (step->Get<EffectTimeComponent>()->StartWhen == "Now")
            step->Get<EffectStatusComponent>()->StartEffect();
    }
}

void SkillEffectEntity::SetComponent() {
    effectStatusComponent = &node().Add<EffectStatusComponent>();
    effectTimeComponent = &node().Add<EffectTimeComponent>();
    effectPositionComponent = &node().Add<EffectPositionComponent>();
    effectMoveComponent = &node().Add<EffectMoveComponent>();
}

void EffectStatusComponent::StartEffect() {
    StartRoutine(EffectDo());
}

Routine EffectStatusComponent::EffectDo() {
    const EffectTimeComponent& time = *node().Get<EffectTimeComponent>();
    const EffectPositionComponent& pose = *node().Get<EffectPositionComponent>();
    const EffectMoveComponent& speed = *node().Get<EffectMoveComponent>();
    Node& effect = *EffectObj;
    effect.SetLocalPosition(pose.StartPos);
    effect.SetLocalScale(pose.StartSize);
    // Equal at the start only when Repeat is 0: such a step is put in its start pose but not
    // shown.
    if (repeat == time.Repeat) co_return;

    // Each repetition passes here again, so a StartTime of 500 puts half a second before every
    // round.
    co_await Seconds{time.StartTime / 1000.0};
    effect.SetActive(true);
    // The tweens to the start pose begin at 0, where the effect already stands, so it holds still
    // until the second pair begins at 1 s. If the end move takes 2 s and the end scaling 0.5 s,
    // the sequence ends at 3 s, provided the start tweens are no longer.
    tween::Sequence(effect)
        .Insert(0, tween::LocalMove(effect, pose.StartPos, speed.StartMoveSpd))
        .Insert(kHoldSeconds, tween::LocalMove(effect, pose.EndPos, speed.EndMoveSpd))
        .Insert(0, tween::Scale(effect, pose.StartSize, speed.StartSizeSpd))
        .Insert(kHoldSeconds, tween::Scale(effect, pose.EndSize, speed.EndSizeSpd))
        .OnComplete([this] { FinishPlay(); });
}

void EffectStatusComponent::FinishPlay() {
    EffectObj->SetActive(false);
    // Only the first round starts the connected steps, so a step that repeats three times does not
    // start them three times.
    if (++repeat == 1) {
        for (const Node* step : node().GetInParents<SkillEffectSystem>()->NowEffectList) {
            EffectStatusComponent& other = *step->Get<EffectStatusComponent>();
            if (other.idNum == ToConnect) other.StartEffect();
        }
    }
    // With Repeat 3 the count goes to 1 and 2, each starting another round, and at 3 returns to 0
    // so the step can be played again.
    if (repeat == node().Get<EffectTimeComponent>()->Repeat) {
        repeat = 0;
    } else {
        StartEffect();
    }
}
