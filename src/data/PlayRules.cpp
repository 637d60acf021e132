#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "data/Column.h"
#include "data/Deeds.h"
#include "data/Refusals.h"
#include "data/Rewards.h"
#include "data/Rules.h"

namespace data {
namespace {

constexpr int kStagesToABoss = 10;

// Each circle that `next` leads into, once, as its rows in table order. Null ends a way.
template <class R, class Next>
std::vector<std::vector<const R*>> Circles(Next next) {
    enum Mark { kUnseen, kOnTheWay, kDone };
    std::vector<Mark> marks(R::CountEntities(), kUnseen);
    std::vector<std::vector<const R*>> circles;
    for (const R& start : R::All()) {
        std::vector<const R*> way;
        const R* row = &start;
        for (; row && marks[row->Index] == kUnseen; row = next(*row)) {
            marks[row->Index] = kOnTheWay;
            way.push_back(row);
        }
        if (row && marks[row->Index] == kOnTheWay) {
            std::vector<const R*> circle(std::ranges::find(way, row), way.end());
            std::ranges::sort(circle, {}, &R::Index);
            circles.push_back(std::move(circle));
        }
        for (const R* seen : way) marks[seen->Index] = kDone;
    }
    return circles;
}

// "line 4", "lines 4 and 5", "lines 4, 5 and 6".
template <class R>
std::string LinesOf(const std::vector<const R*>& rows) {
    std::string text = rows.size() == 1 ? "line " : "lines ";
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) text += i + 1 == rows.size() ? " and " : ", ";
        text += std::to_string(LineOf(*rows[i]));
    }
    return text;
}

template <class R, class Next>
void RefuseCircles(Faults& faults, std::string_view column, Next next, std::string_view itself,
                   std::string_view others) {
    for (const auto& circle : Circles<R>(next)) {
        Refuse(faults, *circle.front(), column,
               fmt::format("{} {}", LinesOf(circle), circle.size() == 1 ? itself : others));
    }
}

// A skill opens once the skill that it links to has its level; a gate of 0 is open from the start.
void CheckLinks(Faults& faults) {
    // rule: link-circle
    RefuseCircles<Dravik_Skill>(
        faults, "LinkedSkill",
        [](const Dravik_Skill& skill) {
            return skill.UpperSkillLvLimit > 0 ? Dravik_Skill::Find(skill.LinkedSkill) : nullptr;
        },
        "gates itself, so it can never be raised; link a lower skill or set UpperSkillLvLimit 0",
        "gate each other in a circle, so none of them can be raised first");
    // A step starts the next one of its own group after its first play.
    // rule: link-circle
    RefuseCircles<Dravik_SkillEffectMaker>(
        faults, "ToConnect",
        [](const Dravik_SkillEffectMaker& step) {
            const auto* next = step.ToConnect == -1 ? nullptr : Dravik_SkillEffectMaker::Find(step.ToConnect);
            return next && next->GroupName == step.GroupName ? next : nullptr;
        },
        "starts itself again, so the effect never ends",
        "start each other in a circle, so the effect never ends");
}

template <class R>
void RequireCounted(Faults& faults, bool (*isCounted)(int position)) {
    for (const R& row : R::All()) {
        if (row.Available == 0 || isCounted(row.Index)) continue;
        // rule: counted-goal
        Refuse(faults, row, "Available",
               fmt::format(
                   "nothing in the game counts the goal of row {}, which would stay at 0; set 0 to hide it",
                   row.Index));
    }
}

void CheckGoals(Faults& faults) {
    RequireCounted<Dravik_Quest>(faults, deed::IsCountedQuest);
    RequireCounted<Dravik_Achivement>(faults, deed::IsCountedAchievement);
    // Reached by a piece of exactly that level.
    const auto* level = Dravik_Achivement::Find(deed::kLevelAchievement);
    if (level && (level->FirstSuccess < kLevel.min || level->FirstSuccess > kLevel.max)) {
        // rule: first-step
        Refuse(faults, *level, "FirstSuccess",
               fmt::format("is a level of equipment, which runs from {} to {}", kLevel.min, kLevel.max));
    }
}

// The random stages step through the list that the last draw made, and a drawn boss leaves the bosses in it.
void CheckDrawnBosses(Faults& faults) {
    if (!Readable<Dravik_Stage>() || !Readable<Dravik_Monster>()) return;
    const auto& stages = Table<Dravik_Stage>::byStageKey;
    for (const Dravik_Stage& stage : Dravik_Stage::All()) {
        if (stage.Random != 1 || stage.isBoss != 0) continue;
        const auto* boss = Dravik_Monster::FindEntity([&](const Dravik_Monster& monster) {
            return monster.isBoss == "Y" && monster.RaceType == stage.MonsterKind;
        });
        // rule: boss-in-list
        if (boss) {
            Refuse(
                faults, stage, "MonsterKind",
                fmt::format(
                    "the race {} holds the boss \"{}\" of Monster.csv line {}, which this stage would draw",
                    stage.MonsterKind, boss->Name_Kor, LineOf(*boss)));
        }
    }
    for (const Dravik_Stage& stage : Dravik_Stage::All()) {
        if (stage.isBoss != 1 || stage.Random < 1 || stage.MonsterKind > Dravik_Stage::kAnyBoss) continue;
        for (int step = 1; step < kStagesToABoss; ++step) {
            const auto next = stages.find((stage.CurrentStageStr + step) % 100);
            if (next == stages.end() || next->second->Random != 1 || next->second->isBoss != 0) continue;
            // rule: boss-in-list
            Refuse(faults, stage, "Random",
                   fmt::format("a boss drawn from a list leaves the list to stage {}, which would draw among "
                               "bosses; make the boss fixed with Random 0",
                               next->first));
            break;
        }
    }
    // The first monster of a stage key is the one shown.
    std::map<int, const Dravik_Monster*> fixed;
    for (const Dravik_Monster& monster : Dravik_Monster::All()) {
        if (monster.SetedMonster < 0) continue;
        const auto [first, isNew] = fixed.try_emplace(monster.SetedMonster, &monster);
        // rule: fixed-once
        if (!isNew) {
            Refuse(faults, monster, "SetedMonster",
                   fmt::format("stage key {} has its monster in line {} already, and only that one is shown",
                               monster.SetedMonster, LineOf(*first->second)));
        }
    }
}

// The balances that a text names by their quest words, or by their codes as a calendar day does, in the order
// in which they are paid.
std::vector<const Balance*> PaidBy(std::string_view text, std::string_view Balance::*word) {
    std::vector<const Balance*> paid;
    for (const Balance& balance : kBalances) {
        const std::string_view name = balance.*word;
        const bool isUnpaid = word == &Balance::code && name == kCalendarUnpaid;
        if (!name.empty() && !isUnpaid && text.find(name) != text.npos) paid.push_back(&balance);
    }
    return paid;
}

std::string_view NameOf(const Balance& balance) {
    return balance.code.empty() ? balance.questWord : balance.code;
}

// A row shows one amount with one picture, so it pays one balance, which holds the amount whole.
template <class R>
void CheckPayment(Faults& faults, const R& row, std::string_view kindColumn, std::string_view amountColumn,
                  double amount, const std::vector<const Balance*>& paid) {
    // rule: one-reward
    if (paid.size() > 1) {
        Refuse(faults, row, kindColumn,
               fmt::format("pays {} and {}, but shows only one of them; name one", NameOf(*paid[0]),
                           NameOf(*paid[1])));
    }
    for (const Balance* balance : paid) {
        if (amount <= balance->most) continue;
        // rule: amount-held
        Refuse(faults, row, amountColumn,
               fmt::format("{} is more than a balance of {} holds in whole numbers, {:.0f}", amount,
                           NameOf(*balance), balance->most));
    }
}

void CheckAmounts(Faults& faults) {
    const std::vector<const Balance*> diamonds{FindBalance(kAchievementReward)};
    for (const Dravik_LoginEvent& day : Dravik_LoginEvent::All()) {
        if (day.RewardCode != kCalendarEquipment) {
            CheckPayment(faults, day, "RewardCode", "ProductCount", day.ProductCount,
                         PaidBy(day.RewardCode, &Balance::code));
        } else if (day.ProductCount != 1) {
            // rule: equip-one
            Refuse(faults, day, "ProductCount",
                   fmt::format("an Equip day gives one piece of equipment, but its box would show {}",
                               day.ProductCount));
        }
    }
    for (const Dravik_Quest& quest : Dravik_Quest::All()) {
        CheckPayment(faults, quest, "RewardKind", "RewardValue", quest.RewardValue,
                     PaidBy(quest.RewardKind, &Balance::questWord));
    }
    for (const Dravik_Achivement& achievement : Dravik_Achivement::All()) {
        CheckPayment(faults, achievement, "RewardKind", "RewardValue", achievement.RewardValue, diamonds);
    }
    for (const Dravik_ChargeShop& pack : Dravik_ChargeShop::All()) {
        CheckPayment(faults, pack, "AddGoods", "AddGoods", pack.AddGoods, diamonds);
    }
}

// What a calendar day pays first, and so the picture that its box shows.
GoodsPicture PictureOf(const Dravik_LoginEvent& day) {
    if (day.RewardCode == kCalendarEquipment) return kCalendarWeaponPicture;
    const std::vector<const Balance*> paid = PaidBy(day.RewardCode, &Balance::code);
    return paid.empty() ? kGoodsPictureCount : paid.front()->picture;
}

// A box or a mail shows the picture of what it pays.
void CheckPictures(Faults& faults) {
    for (const Dravik_LoginEvent& day : Dravik_LoginEvent::All()) {
        const GoodsPicture picture = PictureOf(day);
        // rule: goods-picture
        if (picture != kGoodsPictureCount && day.GoodsSpriteNum != picture) {
            Refuse(faults, day, "GoodsSpriteNum",
                   fmt::format("the box would show picture {}, but pays {}, whose picture is {}",
                               day.GoodsSpriteNum, day.RewardCode, static_cast<int>(picture)));
        }
    }
    for (const Dravik_PostItemCode& code : Dravik_PostItemCode::All()) {
        const Balance* balance = FindBalance(code.keyName);
        // rule: goods-picture
        if (balance && balance->code == code.keyName && code.GoodsIndex != balance->picture) {
            Refuse(faults, code, "GoodsIndex",
                   fmt::format("a mail of {} would show picture {}, but its picture is {}", code.keyName,
                               code.GoodsIndex, static_cast<int>(balance->picture)));
        }
    }
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsLatinLetters(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isalpha(c); });
}

// Whether a suffix of Latin letters would read as a smaller power than the one before it. One letter stands
// for itself (K, M, B, T); longer ones count up (aa, ab, ...), so each is at least as long as the one before
// and, as long, later in the alphabet. Suffixes of other letters follow a scheme of their own.
bool ReadsSmaller(const std::string& suffix, const std::string& before) {
    if (!IsLatinLetters(suffix) || !IsLatinLetters(before)) return false;
    return suffix.size() < before.size() ||
           (suffix.size() == before.size() && suffix.size() > 1 && suffix < before);
}

void CheckSuffixOrder(Faults& faults) {
    std::map<std::string, const Dravik_NumString*> seen;
    const Dravik_NumString* before = nullptr;
    for (const Dravik_NumString& row : Dravik_NumString::All()) {
        const std::string suffix = Lower(row.NumString);
        const auto [first, isNew] = seen.try_emplace(suffix, &row);
        if (!isNew) {
            // rule: suffix-order
            Refuse(faults, row, "NumString",
                   fmt::format("\"{}\" is already the suffix of line {}, and two powers would look alike",
                               row.NumString, LineOf(*first->second)));
        } else if (before && ReadsSmaller(suffix, Lower(before->NumString))) {
            // rule: suffix-order
            Refuse(faults, row, "NumString",
                   fmt::format("\"{}\" sorts before \"{}\" of the power below, and would read as the smaller",
                               row.NumString, before->NumString));
        }
        before = &row;
    }
}

}  // namespace

void CheckPlayRules(Faults& faults) {
    CheckLinks(faults);
    CheckGoals(faults);
    CheckDrawnBosses(faults);
    CheckAmounts(faults);
    CheckPictures(faults);
    CheckSuffixOrder(faults);
}

}  // namespace data
