/*
 * Assembles a mercenary's field object and runs its movement. SetEntity adds the parts,
 * InstantiateMercenary makes the model, and SetComponent then looks the model up, so they must run
 * in that order. From then on MercenaryMove steers the object towards MyLocalPos, which other code
 * sets, and picks the animation.
 */
#include "battle/MercenaryEntity.h"

#include "frame/Game.h"
#include "frame/SoundManager.h"

namespace {

constexpr float kModelScale = 0.2f;
constexpr int kFrontRowOrder = -10;
// Distant mercenaries swap between this order and the next as they change sides; the others keep
// kFrontRowOrder.
constexpr int kBeforeMonsterOrder = -29;
constexpr int kBehindMonsterOrder = -31;

}  // namespace

MercenaryEntity& FieldMercenary(int num) {
    return *Play().MercenaryObjList.at(num)->Get<MercenaryEntity>();
}

void MercenaryEntity::SetEntity() {
    mercenaryStatusComponent = &node().Add<MercenaryStatusComponent>();
    mercenaryObjComponent = &node().Add<MercenaryObjComponent>();
    mercenaryMoveComponent = &node().Add<MercenaryMoveComponent>();
    mercenaryNameComponent =
        Instantiate("Prefabs/MercenaryNameWorldCanvas", node()).Get<MercenaryNameComponent>();
}

void MercenaryEntity::SetComponent() {
    // Child 1 is the model because SetEntity has already made the name tag as the first child.
    // Making them in the other order would pick the tag.
    skeletonAnimation = node().Child(1).Get<Figure>();
    mercenaryNameComponent->SetComponent();
}

void MercenaryStatusComponent::SetComponent(int num) {
    mercenaryData = {};
    job = Dravik_Mercenary::At(num).Job;
    SkinNum = num;
    MercenaryNum = num;
}

void MercenaryObjComponent::InstantiateMercenary(int num) {
    const Dravik_Mercenary& row = Dravik_Mercenary::At(num);
    Node& model = Instantiate(row.ModelPath(), node());
    model.Get<Figure>()->SetSkin(row.SpineSkinString);
    model.sortingOrder = kFrontRowOrder;
    model.SetLocalScale(Vec2{kModelScale});
}

void MercenaryNameComponent::SetComponent() {
    Pos = {0, 0.919f};
    node().SetLocalPosition(Pos);
    textMesh = node().GetAllInChildren<Text>().at(0);
}

// The level comes from the saved list at the time of the call, so call this again after a level
// changes.
void MercenaryNameComponent::SetMercenaryInfo(int num) {
    Log("MercenaryInfo= {}", textMesh->Get());
    textMesh->Set(
        fmt::format("{}Lv.{}", Dravik_Mercenary::At(num).Name_Kor, Play().MercenaryDataList.at(num).Lv));
}

void MercenaryMoveComponent::SetComponent() {
    mercenaryEntity = node().Get<MercenaryEntity>();
}

void MercenaryMoveComponent::HandleEvent(const std::string& e) {
    if (e == "fire") SoundManager::Instance().PlayJobAtkSound(mercenaryEntity->mercenaryStatusComponent->job);
}

Routine MercenaryMoveComponent::MercenaryMove() {
    // Subscribed ahead of the loop, so one run of the routine hooks the attack sound once, not
    // once per pass.
    mercenaryEntity->skeletonAnimation->onEvent.Add(*this, [this](const std::string& e) { HandleEvent(e); });
    for (;;) {
        if (!HasArrived()) mercenaryEntity->skeletonAnimation->SetAnimation("Move");
        // The random wait keeps a party that was placed together from moving in step.
        co_await Seconds{Rng().Range(0.0f, 3.0f)};
        while (!Play().CurrentMonster->IsActive()) {
            Wander();
            co_await Seconds{2};
        }
        TurnToMonster();
        // A walk under way is left alone; a new tween on every pass would start the journey over.
        if (!HasArrived() && !walk_.IsPlaying()) Walk();
    }
}

bool MercenaryMoveComponent::HasArrived() const {
    return node().LocalPosition() == mercenaryEntity->mercenaryStatusComponent->MyLocalPos;
}

void MercenaryMoveComponent::TurnToMonster() {
    // The side is judged from where the figure is drawn, which Formation may shift across the
    // monster. With the holder and the monster at x 0, a node at 0.4 with an offset of -1 is seen
    // at -0.6 and counts as left.
    const Vec2 seenAt = node().Parent()->WorldTransform() * mercenaryEntity->DrawnPosition();
    const float side = seenAt.x - Play().CurrentMonster->WorldPosition().x;
    if (side == 0) return;
    // Figures are drawn facing left. The tag is mirrored back so that it stays readable.
    const Vec2 facing{side > 0 ? 1 : -1, 1};
    node().SetLocalScale(facing);
    mercenaryEntity->mercenaryNameComponent->node().SetLocalScale(facing);
    // Formation copies this order to the name tag, so the tag follows its figure in front of the
    // monster or behind it.
    if (mercenaryEntity->mercenaryStatusComponent->IsDistant()) {
        mercenaryEntity->skeletonAnimation->node().sortingOrder =
            side > 0 ? kBehindMonsterOrder : kBeforeMonsterOrder;
    }
}

void MercenaryMoveComponent::Walk() {
    const MercenaryStatusComponent& status = *mercenaryEntity->mercenaryStatusComponent;
    mercenaryEntity->skeletonAnimation->SetAnimation("Move");
    walk_ = tween::LocalMove(node(), status.MyLocalPos, status.IsDistant() ? 5 : 3).OnComplete([this] {
        // The turn is repeated on arrival, since the walk may have crossed to the monster's other
        // side.
        TurnToMonster();
        mercenaryEntity->skeletonAnimation->SetAnimation("Attack");
    });
}

void MercenaryMoveComponent::Wander() {
    constexpr float kStride = 20;
    StopWalking();
    mercenaryEntity->skeletonAnimation->SetAnimation("Idle");
    const Vec2 goal{Rng().Range(-100, 100), Rng().Range(-100, 100)};
    // One step covers at most 20 units towards the goal. It takes the node off MyLocalPos, so
    // HasArrived turns false and MercenaryMove walks it back once a monster is active.
    node().SetWorldPosition(MoveTowards(node().WorldPosition(), goal, kStride));
}
