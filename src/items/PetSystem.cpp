/*
 * Creates the default pet records with their hidden figures, and animates the current pet.
 * SetPetList fills PetOriginalPrefabList and petDataList side by side, so OffAllPet can hide the
 * figures later. PetRandomAtk starts PetFly and then triggers attacks now and then; both loops
 * have no end of their own and look up CurrentPet afresh, so it may change or be null while they
 * run.
 */
#include "items/PetSystem.h"

#include "engine/motion/Animator.h"
#include "frame/Game.h"

namespace Quorvel::qox {
namespace {

constexpr int kSortingDrop = 50;
constexpr float kFlightHeight = 100 / kCanvasPerWorldUnit;
constexpr double kAttackPause = 5;

void LowerShownSprites(Node& holder) {
    for (Node* child : holder.Children()) {
        for (SpriteRenderer* sprite : child->GetAllInChildren<SpriteRenderer>()) {
            // A sprite without an order counts as 0 and becomes -50; one at 10 becomes -40.
            Node& node = sprite->node();
            if (node.IsShown()) node.sortingOrder = node.sortingOrder.value_or(0) - kSortingDrop;
        }
    }
}

}  // namespace

void PetSystem::SetPetList() {
    // A list that is already complete ends the call before any figure is made.
    if (std::ssize(Play().petDataList) == Dravik_Pet::CountEntities()) return;
    for (const Dravik_Pet& row : Dravik_Pet::All()) {
        Node& figure = Instantiate(row.PetPrefabAddress, *Ui().PetTr);
        figure.SetLocalPosition({0, 0});
        // The direction touches the x scale alone, so size 2 with direction -1 gives (-2, 2), a
        // mirrored figure.
        figure.SetLocalScale({row.PetSize * row.PetDirection, row.PetSize});
        figure.SetActive(false);
        Play().PetOriginalPrefabList.push_back(&figure);
        Play().petDataList.push_back({.PetLv = 1, .PetName = row.Name_Kor.str()});
    }
    LowerShownSprites(*Ui().PetTr);
}

void PetSystem::OffAllPet() {
    for (Node* figure : Play().PetOriginalPrefabList) figure->SetActive(false);
}

Routine PetSystem::PetFly() {
    for (float height = kFlightHeight;; height = -height) {
        // The wait equals the tween's length, so one move ends as the next, opposite one begins.
        if (Node* pet = Play().CurrentPet) tween::LocalMoveY(*pet, height, 1).SetEase(Ease::Linear);
        co_await Seconds{1};
    }
}

Routine PetSystem::PetRandomAtk() {
    StartRoutine(PetFly());
    for (;;) {
        co_await Seconds{kAttackPause};
        const int roll = Rng().Range(0, 100);
        if (roll <= 50 || !Play().CurrentPet) continue;
        for (Animator* animator : Play().CurrentPet->GetAllInChildren<Animator>())
            animator->SetTrigger("att");
        Log("{}Atk!", roll);
    }
}

}  // namespace Quorvel::qox
