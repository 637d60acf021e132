/*
 * Checks the battle formulas against numbers that can be worked out by hand. SetUp fills the
 * tables with round rates, a case adds the records and tuning it needs, and the calculator's
 * results are then compared with products of those rates, so that a wrong factor shows as a wrong
 * number. Damage and critical rates count millionths: 250'000 means 0.25. The tables, the tuning
 * and the player's records are shared state that the formulas read, so a case writes them before
 * it asks for a result.
 */
#include "battle/CalculatorSystem.h"
#include "battle/MercenarySystem.h"
#include "battle/MonsterEntity.h"
#include "data/DesignData.h"
#include "support/GameTest.h"

namespace {

// The growth base as a float holds it.
constexpr double kGrowth = 1.100000023841858;

struct Case {
    const char* what;
    double actual;
    double expected;
};

// Tight enough to tell the single-precision constants from their decimal look-alikes.
void Check(std::initializer_list<Case> cases) {
    // The tolerance is relative, so a case that expects 0 passes only on an exact 0. The growth
    // base differs from a decimal 1.1 by about 2 parts in 10^8, far more than the 1 part in 10^12
    // allowed here.
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, std::abs(c.expected) * 1e-12) << c.what;
}

// Every table and tuning number that a case depends on is set here or in the case.
class CalculatorTest : public GameTest {
protected:
    void SetUp() override {
        StartVeteran();
        data::EditTable<Dravik_Weapon>([](auto& rows) {
            // The tap rates differ from row to row, 0.25 to 1, so that a piece looked up in the
            // wrong row changes the sum.
            for (int i = 0; i < 4; ++i) {
                rows[i].HeroTapDmgRate = 250'000 * (i + 1);
                rows[i].HeroTapCriticalRate = 1'000 * (i + 1);
                rows[i].HeroTapCriticalDmgValueRate = 10'000;
                rows[i].HeroBigGetCoinRate = 1;
                rows[i].HeroBigGetCoinValueRate = 2;
            }
        });
        data::EditTable<Dravik_Rune>([](auto& rows) {
            rows[2] = {.HeroTapDmgRate = 3'000'000,
                       .HeroTapCriticalRate = 20'000,
                       .HeroTapCriticalValueRate = 200'000,
                       .HeroBigGetCoinRate = 10,
                       .HeroBigGetCoinValueRate = 20};
        });
        data::EditTable<Dravik_Pet>([](auto& rows) {
            rows[1] = {.HeroTouchDmgRate = 500'000,
                       .heroTouchCriticalRate = 30'000,
                       .heroTouchCriticalValueRate = 300'000,
                       .HeroBigGetCoinRate = 100,
                       .HeroBigGetCoinValueRate = 200};
        });
        data::EditTable<Dravik_Skill>([](auto& rows) {
            rows[0] = {.HeroDmgRate = 500'000, .LvGetCoinRate = 1'000};
            rows[1] = {.HeroDmgRate = 40'000, .LvGetCoinRate = 2'000};
        });
        data::EditTable<Dravik_Artifact>([](auto& rows) {
            rows[1] = {.HeroTapDmgRate = 500'000,
                       .HeroTapCriticalRate = 50'000,
                       .HeroTapCriticalDmgValueRate = 400'000,
                       .HeroTapBigGetCoinRate = 10'000,
                       .HeroTapBigGetCoinValueRate = 20'000,
                       .MDpsRate = 100'000,
                       .NeedUpgradePoint = 2'900'000};
        });
        // A coefficient of 2 times the tuning value of 5 gives the 10 damage that a mercenary
        // deals at level 0.
        data::EditTable<Dravik_Mercenary>(
            [](auto& rows) { rows[0].UpCoefficientRate = rows[1].UpCoefficientRate = 2'000'000; });
        data::SetTuning("Mercenary_DPS_Upgrade_Coeff", 5);
    }

    // A level 2 hero with the four pieces at levels 1 to 4, and one of everything else.
    void DressHero() {
        // The list indices run against the table rows: the weapon is row 0 at index 3, the armor
        // row 3 at index 0. A formula that mixes up the two picks a piece of another level.
        HeroRecord() = {.Lv = 2,
                        .MyPet = 1,
                        .MyWeapon = 0,
                        .MyWeaponListIndex = 3,
                        .MyHelmet = 1,
                        .MyHelmetListIndex = 2,
                        .MyGloves = 2,
                        .MyGloveListIndex = 1,
                        .MyArmor = 3,
                        .MyArmorListIndex = 0,
                        .MyRune = 2,
                        .MyruneListIndex = 1};
        // The piece of row n has level n + 1, so the tap rates give 0.25 * 1 + 0.5 * 2 + 0.75 * 3
        // + 1 * 4 = 7.5.
        Play().EquipList = {
            {.Num = 3, .Lv = 4}, {.Num = 2, .Lv = 3}, {.Num = 1, .Lv = 2}, {.Num = 0, .Lv = 1}};
        // Both runes are of the same kind, and the hero wears the one at index 1. A search by
        // idNum alone would find level 9 and give 27 where 6 is expected.
        Play().MyRuneList = {{.idNum = 2, .Lv = 9, .isEquip = RuneData::IsEquip::N}, {.idNum = 2, .Lv = 2}};
        Play().petDataList[1].PetLv = 3;
        Play().HeroSkillList[0] = {.SkillLv = 3, .skillType = SkillData::SkillType::A};
        Play().HeroSkillList[1] = {.SkillLv = 9, .skillType = SkillData::SkillType::P};
        OwnArtifact();
    }

    void OwnArtifact() { Play().MyArtifactDataList[1] = {.Lv = 5, .isGet = ArtifactData::IsGet::Y}; }
};

TEST_F(CalculatorTest, MonsterHitPointsGrowByTheSinglePrecisionBase) {
    // The formulas take no stage and go by the player's current one, so it is set before the call.
    const auto at = [](int stage, double (CalculatorSystem::*formula)() const) {
        Player().CurrentStage = stage;
        return (Calculator().*formula)();
    };
    // A monster has 18 times the growth base to the power of the stage, a boss three times that.
    // At stage 1500 a decimal 1.1 would be off by about 3 parts in 100'000.
    Check({
        {"stage 1", at(1, &CalculatorSystem::MonsterHpCal), 19.800000429153442},
        {"boss 10", at(10, &CalculatorSystem::BossMonsterHpCal), 140.06212320304402},
        {"stage 1500", at(1500, &CalculatorSystem::MonsterHpCal), 2.2096035656559553e+63},
    });
}

TEST_F(CalculatorTest, HeroDamageAddsItsPartsAndMultipliesByWholeArtifactSteps) {
    const CalculatorSystem& c = Calculator();
    // Compared loosely, because the expected number is itself rounded to three decimals.
    EXPECT_NEAR(c.TotalHeroTapDmg(), 10.488, 0.001);

    DressHero();
    const double base = 10 * kGrowth;
    // Equipment, rune and pet add up with the hero's own 1 before the base multiplies them; the
    // passive skill's 3 comes after that, and the artifacts' 1 + 2 multiplies it all: (11 * 16 +
    // 3) * 3 = 537.
    const double total = (base * (1 + 7.5 + 6 + 1.5) + 3) * 3;
    // The passive skill gives 11 * 0.04 * 9 = 3.96 and the artifact 0.5 * 5 = 2.5, and both lose
    // their fraction. In the critical damage, rune, pet and artifact count once whatever their
    // level, and 0.54 is both skills' HeroDmgRate together. The big-coin lines add raw table
    // numbers, not millionths; the last 537 is the whole part of the total.
    Check({
        {"equipment: 0.25 + 1 + 2.25 + 4", c.HeroEquipDmg(), base * 7.5},
        {"rune", c.HeroRuneDmg(), base * 6},
        {"pet", c.HeroPetDmg(), base * 1.5},
        {"passive skill: 3.96 cut", c.HeroPassiveSkillDmg(), 3},
        {"artifacts: 2.5 cut", c.HeroArtifactDmg(), 2},
        {"total", c.TotalHeroTapDmg(), total},
        {"active skill", c.HeroActiveSkillDmg(0), total * 2.5},
        {"one rune's line", c.SingleHeroRuneDmgTxt(0), 27},
        {"critical damage: 1 + 0.1 + 0.2 + 0.3 + 0.54 + 0.4", c.HeroTapCriticalDmgValue(), total * 2.54},
        {"big-coin chance", c.HeroTapGetCoinCriticalRate(), 4 + 10 + 100 + 3'000 + 10'000 + 1},
        {"big-coin value", c.HeroTapGetCoinCriticalValue(), 8 + 20 + 200 + 540'000 + 20'000 + 1 + 537},
    });

    // 3'000'000 * 1000 is 3 * 10^9, above the 2'147'483'647 that a signed 32-bit number can hold.
    Play().MyRuneList[1].Lv = 1000;
    Check({{"a rune's rate times its level beyond 32 bits", c.HeroRuneDmg(), base * 3000}});
}

TEST_F(CalculatorTest, CriticalChanceStaysBetweenItsTwoLimits) {
    // Compared exactly: the lower limit is 0.01 in single precision, which a double 0.01 does not
    // equal.
    EXPECT_EQ(Calculator().HeroTapDmgCriticlaRate(), 0.009999999776482582);
    DressHero();
    // Equipment 0.03, rune 0.02, pet 0.03, the passive skill 0.04, artifact 0.05.
    Check({{"dressed", Calculator().HeroTapDmgCriticlaRate(), 0.17 + 0.009999999776482582}});
    // Index 0 is the armor, whose 0.004 * 100 gives 0.4 alone, so the sum passes the upper limit
    // of 0.3.
    Play().EquipList[0].Lv = 100;
    EXPECT_EQ(Calculator().HeroTapDmgCriticlaRate(), 0.30000001192092896);
}

TEST_F(CalculatorTest, MercenaryDamageAndItsSums) {
    data::SetTuning("Mercenary_Slot_AllDPS_Coeff", 0.25f);
    data::SetTuning("Monster_Touch_Reward_Coin_Coeff", 0.1f);
    OwnArtifact();
    Play().EquipDic = {{"sword", {.Num = 0, .Lv = 2}}, {"mail", {.Num = 3, .Lv = 3}}};
    Play().RuneDic = {{"rune", {.idNum = 2, .Lv = 4}}};
    Play().MercenaryDataList[0] = {.Lv = 2, .ArmorKey = "mail", .WeaponKey = "sword", .RuneKey = "rune"};
    // At level 0 it deals 10 * 1.5 = 15, which counts among all hired but earns no gold, as it is
    // not placed.
    Play().MercenaryDataList[1] = {.Lv = 0, .isEquip = MercenaryData::IsEquip::N};
    SiegeRecord().Lv = 8;
    MonsterStatus().MonsterHp = 1000;
    // CacheAllMercenaryDps is read below as a stored field, so the records have to be complete
    // before this recalculation.
    for (const int num : {0, 1}) Play().MercenarySystem->ReCalculateMercenaryStatus(num);

    const CalculatorSystem& c = Calculator();
    const double base = 10 * kGrowth;
    // Sword and mail give 0.25 * 2 + 1 * 3 = 3.5 on top of 1, the rune adds a flat 3 * 4 = 12, and
    // the artifact's 0.1 * 5 is not cut to a whole step here: (11 * 4.5 + 12) * 1.5 = 92.25.
    const double hit = (base * 4.5 + 12) * 1.5;
    Check({
        {"level", c.MercenaryDpsDmg(0), base},
        {"equipment", c.MercenaryEquipDmg(0), base * 3.5},
        {"rune", c.MercenaryRuneDmg(0), 12},
        {"one hit", c.TotalMercenaryAtk(0), hit},
        {"all hired", c.CacheAllMercenaryDps, hit + 15},
        {"a tap", c.HeroGetCoin(), (hit + 15) * 0.10000000149011612},
        {"gold of those placed", c.TotalMercenaryGetCoin(), hit * 2},
        {"siege weapon", c.MercenarySiegeWeaponDpsDmg(), base * 2},
    });
}

TEST_F(CalculatorTest, GoldOfAHitIsCappedByTheMonsterAndNeverNegative) {
    Play().MercenaryDataList[0].Lv = 0;  // deals 10
    MonsterStatus().maxMonserHp = 8;
    // A hit pays 2 gold per point of damage, up to the hit points left: 10 of 11 pay 20, 3 pay 6.
    // With none left, the monster's full 8 are the cap and pay 16, so a negative count never turns
    // into negative gold.
    for (const auto& [hitPoints, gold] : {std::pair{11, 20}, {3, 6}, {0, 16}, {-500, 16}}) {
        MonsterStatus().MonsterHp = hitPoints;
        EXPECT_EQ(Calculator().MercenaryGetCoin(0), gold) << hitPoints;
    }
}

TEST_F(CalculatorTest, Prices) {
    DressHero();
    for (const char* key : {"Mercenary_Upgrade_Need_Coin_Coeff", "Mercenary_Upgrade_Need_Point",
                            "MercenarySlot_Upgrade_Need_Coin_Coeff", "Artifact_Upgrade_Need_Point",
                            "Pet_Upgrade_Need_Point", "Rune_Upgrade_Need_Point"}) {
        data::SetTuning(key, 7);
    }
    data::SetTuning("Equip_Upgrade_Need_Point", 0.1f);
    Play().MercenaryDataList[0].Lv = 3;
    SiegeRecord().Lv = 1;
    Play().EquipDic["sword"].Lv = 10;
    Play().RuneDic["rune"] = {.idNum = 2, .Lv = 4};

    const CalculatorSystem& c = Calculator();
    // With most coefficients at 7, the points are products of level and rate: the artifact costs 7
    // * 5 * 2, the pet 7 * 3 * 0.5, the rune 7 * 4 * 3. For the equipment, 0.1f * 10 is exactly 1
    // in single precision but about 1.000000015 in double, which Check would refuse.
    Check({
        {"hero: 12.1 cut", c.HeroLvUpgradePrice(), 12},
        {"mercenary gold", c.MercenaryLvUpgradeCost(0), 14 * kGrowth * kGrowth * kGrowth},
        {"mercenary points", c.MercenaryLvUpPointCost(0), 42},
        {"siege weapon", c.SiegeWeaponLvUpgradeCost(), 7 * kGrowth},
        {"artifact: a factor of 2.9 counts as 2", c.ArtifactLvUpgradeCost(1), 70},
        {"pet", c.PetLvUpgradeCost(1), 10.5},
        {"equipment: rounded in single precision", c.EquipUpgradeCost("sword"), 1},
        {"rune", c.RuneUpgradeCost("rune"), 84},
        {"VIP experience", c.GiveVipExp(59), 1},
    });
    // One slot opens per ten levels, rounded down, and the count stops at 100.
    for (const auto& [level, slots] : {std::pair{9, 0}, {10, 1}, {999, 99}, {1000, 100}, {1200, 100}}) {
        SiegeRecord().Lv = level;
        EXPECT_EQ(c.MaxMercenaryEquipSlot(), slots) << level;
    }
}

TEST_F(CalculatorTest, RebirthPaysOncePerBandOfStages) {
    for (const auto& [key, value] : {std::pair{"Coin", 100},
                                     {"Point_Stage", 2},
                                     {"Point", 5},
                                     {"EquipPoint", 1},
                                     {"RunePoint", 3},
                                     {"MercenaryPoint", 7},
                                     {"PetPoint", 9}}) {
        data::SetTuning(fmt::format("Rebirth_Reward_{}_Coeff", key), value);
    }
    const auto rewards = [](int highest) {
        Player().HighestStage = highest;
        const CalculatorSystem& c = Calculator();
        return std::vector{c.HeroRebirthGetCoin(),           c.HeroRebirthArtifactGetCoin(),
                           c.HeroRebirthGetEquipPoint(),     c.HeroRebirthGetRunePoint(),
                           c.HeroRebirthGetMercenaryPoint(), c.heroRebirthGetPetPoint()};
    };
    // Gold is 100 times the growth base to the power of the highest stage, cut to a whole number:
    // 100, 121, then 133 from 133.1. At stage 0 gold is all that is paid; at stage 2 the last four
    // rewards are twice their coefficients.
    EXPECT_THAT(rewards(0), testing::ElementsAre(100, 0, 0, 0, 0, 0));
    EXPECT_THAT(rewards(2), testing::ElementsAre(121, 5, 2, 6, 14, 18));
    EXPECT_THAT(rewards(3), testing::ElementsAre(133, 14, 8, 26, 62, 80));
}

}  // namespace
