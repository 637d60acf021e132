/*
 * Flies pooled effect pieces to a target or lets them time out, and either way pushes the node
 * back to the pool for reuse.
 */
#include "battle/FieldEffects.h"

#include "frame/Game.h"
#include "frame/ObjectPoolSystem.h"

void EffectComponent::SetComponent() {
    spriteRenderer = node().Get<SpriteRenderer>();
    animator = node().Get<Animator>();
}

Routine EffectComponent::GotoTarget(Node* targetTr) {
    constexpr float kStride = 1000;
    // The exact comparison needs MoveTowards to land on the target itself once it is within a
    // stride; a target that moves is followed.
    while (node().LocalPosition() != targetTr->LocalPosition()) {
        node().SetLocalPosition(MoveTowards(node().LocalPosition(), targetTr->LocalPosition(), kStride));
        co_await NextFrame{};
    }
    Play().objectPoolSystem->Push(node());
}

void EffectEntity::SetEntity() {
    effectComponent = &node().Add<EffectComponent>();
}

void EffectEntity::EventAnimation() {
    Play().objectPoolSystem->Push(node());
}

void EffectEntity::OnEnable() {
    // A piece that was parked early and taken again gets its full second.
    parking_.Stop();
    parking_ = StartRoutine(ParkSoon());
}

Routine EffectEntity::ParkSoon() {
    co_await Seconds{1};
    // The scale is reset before the piece is parked, so the next taker does not inherit it.
    node().SetLocalScale(Vec2{1});
    Play().objectPoolSystem->Push(node());
}

void UiTouchEffect::Start() {
    node().Get<Button>()->onPointerDown.Add([] { Ui().OnClickUiTouchEffect(); });
}
