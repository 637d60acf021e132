#pragma once

#include <algorithm>
#include <array>
#include <vector>

// What the player can do that counts, with the positions of the quests and achievements it counts toward.
// The tables refuse a shown goal at a position that none of these counts, so a new deed here is a new goal
// that the tables may show.
namespace deed {

enum Deed {
    kKill,
    kDrawEquipment,
    kDrawRune,
    kDrawBuffCard,
    kDrawMercenaryPiece,
    kDrawPetPiece,
    kDrawArtifactPiece,
    kUpgradeSkill,
    kUseSkill,
    kUpgradeGear,
    kWearEquipment,
    kWearRune,
    kGetPet,
    kWearPet,
    kHire,
    kDeploy,
    // A pet's level counts toward the achievement alone.
    kSpend,
    kSpendGold,
    kDeedCount
};

struct Goals {
    std::vector<int> quests;
    std::vector<int> achievements;
};

// In the order of Deed.
inline const std::array<Goals, kDeedCount> kGoals{{
    {{}, {0}},
    {{0, 14}, {3}},
    {{1, 20}, {7}},
    {{2, 23}, {10}},
    {{3, 17}, {9}},
    {{8}, {}},
    {{11}, {6}},
    {{4, 26}, {}},
    {{27}, {}},
    {{5}, {}},
    {{7, 15}, {}},
    {{21}, {}},
    {{9}, {}},
    {{10}, {}},
    {{18}, {8}},
    {{19}, {}},
    {{}, {14}},
    {{28}, {}},
}};

// These two are set by a draw of equipment that meets their goal, not counted up.
inline constexpr int kGradeAchievement = 1;
inline constexpr int kLevelAchievement = 2;

inline bool IsCountedQuest(int position) {
    return std::ranges::any_of(
        kGoals, [&](const Goals& goals) { return std::ranges::count(goals.quests, position); });
}

inline bool IsCountedAchievement(int position) {
    return position == kGradeAchievement || position == kLevelAchievement ||
           std::ranges::any_of(
               kGoals, [&](const Goals& goals) { return std::ranges::count(goals.achievements, position); });
}

// The rows that the game counts into, which the tables must have.
inline int CountedQuestRows() {
    int rows = 0;
    for (const Goals& goals : kGoals) {
        for (const int quest : goals.quests) rows = std::max(rows, quest + 1);
    }
    return rows;
}

inline int CountedAchievementRows() {
    int rows = kLevelAchievement + 1;
    for (const Goals& goals : kGoals) {
        for (const int achievement : goals.achievements) rows = std::max(rows, achievement + 1);
    }
    return rows;
}

}  // namespace deed
