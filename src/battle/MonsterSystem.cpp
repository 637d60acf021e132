/*
 * Makes the monster models once, then picks which of them a stage shows. SetMonsterPrefabs has to
 * run first, because table rows are turned into models through MonsterPrefabList. SetMonsterSpr
 * takes either the stage's fixed monster or a candidate from ShuffleMonList, and ShowModel then
 * makes the pick the one active model and CurrentMonster. No position in the list is stored: the
 * active candidate marks it. PreloadStages forecasts the same choices without changing the list,
 * so the two must be edited together.
 */
#include "battle/MonsterSystem.h"

#include "battle/MonsterEntity.h"
#include "battle/StageSystem.h"
#include "frame/Game.h"

namespace Quorvel::qox {
namespace {

constexpr int kMonsterOrder = -30;
// Kinds 0 to 2 are the three regions. Kind 3 stands for any background, and on boss stages for any boss.
constexpr int kRegionCount = 3;

template <class Predicate>
std::vector<Node*> ModelsWhere(Predicate matches) {
    std::vector<Node*> models;
    for (const Dravik_Monster& row : Dravik_Monster::All()) {
        if (matches(row)) models.push_back(Play().MonsterPrefabList.at(row.Index));
    }
    return models;
}

}  // namespace

// Models are appended in table order but fetched by row.Index, so the indexes must run 0, 1, 2 and
// on in that same order.
void MonsterSystem::SetMonsterPrefabs() {
    for (const Dravik_Monster& row : Dravik_Monster::All()) {
        Node& model = Instantiate(row.ImgAdress, Play().monsterEntity->node());
        model.name = row.Name_Kor;
        model.SetLocalScale(Vec2{row.MonsterSize});
        model.sortingOrder = kMonsterOrder;
        model.SetActive(false);
        Play().MonsterPrefabList.push_back(&model);
    }
}

void MonsterSystem::SetMonsterSpr(int stage) {
    const Dravik_Stage& row = Dravik_Stage::ForStage(stage);
    ChangeBsSprs(row.MonsterKind < kRegionCount ? row.MonsterKind : Rng().Range(0, kRegionCount));

    // After a fixed boss the list stays empty, so the next stage with Random 1 shuffles anew
    // instead of stepping on.
    if (row.isBoss) ShuffleMonList.clear();
    if (row.Random == 0) {
        ShowModel(*Play().MonsterPrefabList.at(Dravik_Monster::FixedAt(row.CurrentStageStr).Index));
    } else if (row.isBoss) {
        FindSetStageBoss(row.MonsterKind);
    } else if (row.Random == 1 && ShuffleMonList.empty()) {
        FindSetStageMonster(row.MonsterKind);
    } else if (row.Random == 1) {
        ShowPreviousCandidate();
    }
}

void MonsterSystem::PreloadStages(int from, int count) {
    const auto preloadAll = [](const std::vector<Node*>& models) {
        for (Node* model : models) Preload(*model);
    };
    // The same choices as SetMonsterSpr's; a fresh shuffle may choose any of its list.
    const auto shown = std::ranges::find_if(ShuffleMonList, &Node::IsActive);
    bool isFresh = ShuffleMonList.empty() || shown == ShuffleMonList.end();
    int turns = 0;
    for (int stage = from; stage < from + count && stage <= StageSystem::kLastStage; ++stage) {
        const Dravik_Stage& row = Dravik_Stage::ForStage(stage);
        if (row.Random == 0) {
            Preload(*Play().MonsterPrefabList.at(Dravik_Monster::FixedAt(row.CurrentStageStr).Index));
            // Past a fixed boss the forecast can go on, because the list will be empty and the
            // next shuffle fresh. After another fixed monster it stops.
            if (!row.isBoss) return;
            isFresh = true;
        } else if (row.isBoss || isFresh) {
            const bool anyBoss = row.isBoss && row.MonsterKind == Dravik_Stage::kAnyBoss;
            preloadAll(ModelsWhere([&](const Dravik_Monster& monster) {
                return anyBoss ? monster.isBoss == "Y" : monster.RaceType == row.MonsterKind;
            }));
            return;
        } else {
            // Steps back from the shown candidate and wraps round. With 5 candidates and number 1
            // shown, the first turn gives 0; the second gives -1, which adding the size turns into
            // 4.
            const auto size = std::ssize(ShuffleMonList);
            const auto at = ((shown - ShuffleMonList.begin() - ++turns) % size + size) % size;
            Preload(*ShuffleMonList[at]);
        }
    }
}

void MonsterSystem::FindSetStageMonster(int monsterKind) {
    ShuffleMonList = ModelsWhere([=](const Dravik_Monster& row) { return row.RaceType == monsterKind; });
    ShuffleList(ShuffleMonList);
    ShowFreshCandidate();
}

void MonsterSystem::FindSetStageBoss(int bosskind) {
    ShuffleMonList.clear();
    if (bosskind == Dravik_Stage::kAnyBoss) {
        ShuffleMonList = ModelsWhere([](const Dravik_Monster& row) { return row.isBoss == "Y"; });
        ShowFreshCandidate();
    } else if (bosskind >= 0 && bosskind < kRegionCount) {
        FindSetStageMonster(bosskind);
    }
}

void MonsterSystem::ShuffleList(std::vector<Node*>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        const int a = Rng().Range(0, count);
        const int b = Rng().Range(0, count);
        std::swap(list[a], list[b]);
    }
}

void MonsterSystem::OffAllMonster() {
    for (Node* model : Play().MonsterPrefabList) model->SetActive(false);
}

void MonsterSystem::ChangeBsSprs(int BgNum) {
    const Node& backgrounds = *Ui().BgChild;
    for (int i = 0; i < backgrounds.ChildCount(); ++i) backgrounds.Child(i).SetActive(i == BgNum);
}

void MonsterSystem::ShowModel(Node& model) {
    OffAllMonster();
    model.SetActive(true);
    // MonsterFigure goes through CurrentMonster, so this must come before the colour is reset.
    Play().CurrentMonster = &model;
    // It was hidden in the red flash of the blow that felled it.
    MonsterFigure().color = Color{};
}

// Starting from candidate 0 of 4, successive stages show 3, 2, 1 and 0 again. If no candidate is
// active, the current model stays.
void MonsterSystem::ShowPreviousCandidate() {
    const auto shown = std::ranges::find_if(ShuffleMonList, &Node::IsActive);
    if (shown == ShuffleMonList.end()) return;
    ShowModel(*(shown == ShuffleMonList.begin() ? ShuffleMonList.back() : *std::prev(shown)));
}

// Passes over the first candidate if it is the monster just fought, so the same one does not come
// twice running. The list needs one entry, or two in that case, as at() throws beyond the end.
void MonsterSystem::ShowFreshCandidate() {
    ShowModel(*ShuffleMonList.at(ShuffleMonList.at(0) == Play().CurrentMonster ? 1 : 0));
}

}  // namespace Quorvel::qox
