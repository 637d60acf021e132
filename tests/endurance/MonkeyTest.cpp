/*
 * Lets the monkey loose on a new, a rich and a developer's game and checks the state after every
 * action. The checks cover the balances, the match between items marked worn and their wearers,
 * and whether changed state has reached the save. At intervals the monkey must also find its way
 * back to the field. What it pressed along the way is judged at the end, by the number of widget
 * names and by their smallest sides.
 */
#include <any>
#include <set>

#include "drive/Prepare.h"
#include "endurance/Monkey.h"
#include "frame/RecordJson.h"
#include "support/GameTest.h"
#include "support/RunLength.h"
#include "ui/Theme.h"

namespace {

struct Start {
    const char* name;
    bool isRich;
    bool isDeveloper;
};

// GoogleTest finds this by its name and argument types; without it, a failure would show the
// parameter as raw bytes.
void PrintTo(const Start& start, std::ostream* out) {
    *out << start.name;
}

void ExpectSoundBalances() {
    const PlayerData& p = Player();
    for (const double balance : {p.Gold, double{p.Cash}, p.MercenaryPoint, p.ArtifactPoint, p.EquipPoint,
                                 p.SkillPoint, p.PetPoint, p.RunePoint}) {
        EXPECT_TRUE(std::isfinite(balance) && balance >= 0) << balance;
    }
    EXPECT_TRUE(p.CurrentStage >= 1 && p.CurrentStage <= 1500) << p.CurrentStage;
}

// What is marked worn is exactly what somebody wears, once.
void ExpectWornItemsConsistent() {
    // Multisets, so that a key worn by two mercenaries counts twice in worn but once in marked,
    // and the comparison fails.
    std::multiset<std::string> marked, worn;
    const auto markKeys = [&](const auto& stock) {
        for (const auto& [key, item] : stock) {
            if (item.IsWorn()) marked.insert(key);
        }
    };
    // Items in lists have no key, so kind and position stand in for one: the fourth rune is
    // "rune3", distinct from "equipment3".
    const auto markPositions = [&](const std::string& kind, const auto& list) {
        for (int i = 0; i < std::ssize(list); ++i) {
            if (list[i].IsWorn()) marked.insert(kind + std::to_string(i));
        }
    };
    markKeys(Play().EquipDic);
    markKeys(Play().RuneDic);
    markPositions("equipment", Play().EquipList);
    markPositions("rune", Play().MyRuneList);
    markPositions("pet", Play().petDataList);

    for (const MercenaryData& m : Play().MercenaryDataList) {
        for (const std::string* key : {&m.WeaponKey, &m.HelmetKey, &m.ArmorKey, &m.GloveKey, &m.RuneKey}) {
            if (!key->empty()) worn.insert(*key);
        }
    }
    const HeroStatusData& hero = HeroRecord();
    // The hero refers to items by list position, where a negative one means an empty slot. The
    // four equipment slots share one kind because they index the same list.
    for (const auto& [kind, position] : {std::pair{"equipment", hero.MyWeaponListIndex},
                                         {"equipment", hero.MyHelmetListIndex},
                                         {"equipment", hero.MyArmorListIndex},
                                         {"equipment", hero.MyGloveListIndex},
                                         {"rune", hero.MyruneListIndex},
                                         {"pet", hero.MyPet}}) {
        if (position >= 0) worn.insert(kind + std::to_string(position));
    }
    EXPECT_EQ(marked, worn);
}

// Leaves out what may wait for a later save: the gold of hits, the rebirth wait, which has a key of its own,
// and who stands on the field, which every start decides anew.
template <class State>
State Lasting(State state) {
    if constexpr (std::is_same_v<State, PlayerData>) {
        state.Gold = state.RebirthTimeLeft = 0;
        state.RebirthTimeDt = {};
    } else if constexpr (std::is_same_v<State, std::vector<MercenaryData>>) {
        for (MercenaryData& mercenary : state) mercenary.isEquip = {};
    }
    return state;
}

// Checks that a piece of state is in the save whenever it differs from the last time it was looked at.
class SaveWatch final {
public:
    void Look(const drive::Driver& game) {
        Look(game, "PlayerData", Player());
        Look(game, "HeroData", HeroRecord());
        Look(game, "SiegeWeaponData", SiegeRecord());
        Look(game, "MercenaryDataList", Play().MercenaryDataList);
        Look(game, "EquipDic", Play().EquipDic);
        Look(game, "RuneDic", Play().RuneDic);
        Look(game, "EquipDataList", Play().EquipList);
        Look(game, "RuneDataList", Play().MyRuneList);
        Look(game, "PetDataList", Play().petDataList);
        Look(game, "ArtifactDataList", Play().MyArtifactDataList);
        Look(game, "BuffCardDataList", Play().BuffCardDataList);
        Look(game, "SkillList", Play().HeroSkillList);
        Look(game, "QuestDataList", Play().QuestDataList);
        Look(game, "AchiveDataList", Play().AchivementDataList);
    }

private:
    template <class State>
    void Look(const drive::Driver& game, std::string_view key, const State& state) {
        // Both sides of each comparison pass through Lasting, so a change of gold alone neither
        // triggers a check nor fails one.
        const State live = Lasting(state);
        // The first look at a key stores the live state as its own baseline and so checks nothing.
        // A key must keep its type, or the cast throws.
        State& last = std::any_cast<State&>(seen_.try_emplace(key, live).first->second);
        if (live == last) return;
        // Updated before the check, so that one unsaved change is not reported again at the next
        // look.
        last = live;
        const State saved = Lasting(game.Saved(key).get<State>());
        EXPECT_TRUE(saved == live) << key << " was not saved: " << Json::diff(saved, live);
    }

    std::map<std::string_view, std::any> seen_;
};

class MonkeyTest : public GameTest, public testing::WithParamInterface<Start> {
protected:
    // GetParam and Seed are static, so they can be called here before the rest of the object is
    // built.
    MonkeyTest() : GameTest({.isDeveloper = GetParam().isDeveloper, .seed = Seed()}) {}

    // Seeds both the game and the monkey, so one number sets the course of the whole run.
    static std::uint64_t Seed() { return tests::RunLength("DRAVIK_SEED", 1); }

    void StoreRiches() {
        drive::StoreVeteran(game, {{"CurrentStage", 118},
                                   {"HighestStage", 118},
                                   {"Gold", 1e30},
                                   {"Cash", 3e5},
                                   {"MercenaryPoint", 1e7},
                                   {"EquipPoint", 1e7},
                                   {"RunePoint", 1e7},
                                   {"PetPoint", 1e7},
                                   {"ArtifactPoint", 1e7}});
        StoreMercenaries(6, 20);
        drive::StoreEquipment(game, 20, 12);
        game.Store("RuneDataList", std::vector(4, RuneData{.Lv = 1, .isEquip = RuneData::IsEquip::N}));
    }
};

TEST_P(MonkeyTest, BreaksNothingAndIsNeverTrapped) {
    constexpr int kActionsBetweenEscapes = 500;
    // The riches must be stored before the sign-in, so that the game starts with them.
    if (GetParam().isRich) StoreRiches();
    game.SignIn();
    base::SetLogEnabled(false);
    tests::Monkey monkey(game, Seed());
    SaveWatch watch;
    // Takes the baseline before the first action; otherwise the changes of that action would pass
    // unchecked as the baseline.
    watch.Look(game);
    const int actions = tests::RunLength("DRAVIK_ACTIONS", 3000);
    for (int action = 1; action <= actions && !HasFailure(); ++action) {
        monkey.Act();
        // With 3000 actions this happens six times, at 500, 1000 and so on up to 3000.
        if (action % kActionsBetweenEscapes == 0) {
            EXPECT_TRUE(monkey.FindWayOut()) << "no way out";
        }
        // Repeated on every pass, so that logging is off again whatever the action did to it.
        base::SetLogEnabled(false);
        // Names the action in any failure of the checks below. After an escape, it is the last
        // action of that escape.
        SCOPED_TRACE(fmt::format("action {}: {}", action, monkey.LastAction()));
        ExpectSoundBalances();
        ExpectWornItemsConsistent();
        watch.Look(game);
    }
    // Counts distinct names, so a hundred presses of one button add only one.
    EXPECT_GT(monkey.Pressed().size(), 40u) << "the monkey did not get around";
    // The smaller side decides: a button of 200 by 40 is judged by its 40.
    for (const auto& [name, side] : monkey.Pressed()) EXPECT_GE(side, theme::kFingertip) << name;
}

INSTANTIATE_TEST_SUITE_P(From, MonkeyTest,
                         testing::Values(Start{"NewPlayer", false, false}, Start{"RichPlayer", true, false},
                                         Start{"Developer", true, true}));

}  // namespace
