/*
 * Checks what each level button shows at its cap and just below it. StoreCaps writes a save with
 * capped things, some with a neighbour one level lower, and a single test walks through a table of
 * screens in that one game. For each entry it clicks its way there, then compares the price text,
 * the picture beside it and a second price where there is one.
 */
#include <functional>

#include "screens/CollectionTest.h"
#include "screens/Collections.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/MercenaryGear.h"
#include "screens/hero/MercenaryItemInfoP.h"
#include "screens/hero/MercenaryP.h"
#include "screens/menus/ArtifactP.h"
#include "screens/menus/PetP.h"

namespace {

class LevelCapTest : public CollectionTest {
protected:
    // Beside each capped thing one a level below, which must still show its price.
    void StoreCaps() {
        game.Store("HeroData", {{"Lv", HeroP::kMaxHeroLv}, {"MyPet", 0}});
        game.Store("SiegeWeaponData", {{"Lv", collections::kMaxSiegeLv}});
        game.Store("MercenaryDataList",
                   Json::array({Hired(collections::kMaxLv), Hired(collections::kMaxLv - 1)}));
        const Dravik_Weapon& sword = Dravik_Weapon::At(0);
        // The key "capped" is the name under which the table below asks for this piece's price.
        // The piece is stored as free, so its icon can be clicked in the popup's list.
        game.Store("EquipDic", {{"capped",
                                 {{"Num", sword.Index},
                                  {"Lv", collections::kMaxLv},
                                  {"itemType", sword.ItemType},
                                  {"isEquip", 1}}}});
        game.Store("ArtifactDataList",
                   Json::array({Owned(collections::kMaxLv), Owned(collections::kMaxLv - 1)}));
        game.Store("PetDataList",
                   Json::array({{{"PetLv", collections::kMaxLv}, {"isBuy", 1}, {"isEquip", 1}}}));
    }

    // The flags do not share one meaning: a hired mercenary is stored with isBuy 0, the pet above
    // with isBuy 1.
    static Json Hired(int lv) { return {{"Lv", lv}, {"isBuy", 0}, {"isEquip", 0}}; }
    static Json Owned(int lv) { return {{"Lv", lv}, {"Piece", 10}, {"isGet", 1}}; }

    // What the price stands among, the currency's picture, shows only below the cap.
    static void ExpectPrice(const Text& price, bool isAtCap, double cost) {
        if (isAtCap) return ExpectCapInsteadOfPrice(price);
        EXPECT_EQ(price.Get(), ChangeMoney(cost));
        for (const Node* beside : price.node().Parent()->Children()) EXPECT_TRUE(beside->IsShown());
    }
};

using Price = std::function<Text&()>;
using Cost = std::function<double()>;

// Every level button says at its cap that the cap is reached, where its price stood; a second currency's
// price goes away with its picture.
TEST_F(LevelCapTest, EachLevelButtonAtItsCapOffersNoPrice) {
    StoreCaps();
    StartRich();
    const MercenaryP& roster = *Ui().mercenaryP;
    const MercenaryItemInfoP& gear = *Ui().mercenaryItemInfoP;
    // The return type is spelled out because a plain lambda would return a copy, and the test
    // needs the row on the screen. Rows count from 0 here, but from 1 in the clicks: MyMercenary#1
    // is row 0.
    const auto mercenaryRow = [&roster](int num) -> const MyMercenaryEntity& {
        return *roster.MercenaryEntityList.at(num);
    };
    const auto artifactCard = [](int num) -> Text& {
        return *Ui().artifactP->MyArtifactUiList.at(num)->UpgradeBTxt;
    };
    // The entries run in order and build on each other: the equipment entry needs the popup that
    // the one before it opened, and the next one closes the equipment details first. Moving an
    // entry can break its neighbours. Prices and costs are functions so that they are read only
    // after the clicks, and an empty second means that the button has a single currency.
    const struct {
        const char* reach;
        Price price, second;
        Cost cost, secondCost;
        bool isAtCap;
    } caps[] = {
        {"click HeroB",
         []() -> Text& { return *Ui().heroP->LvUpCostTxt; },
         {},
         [] { return Calculator().HeroLvUpgradePrice(); },
         {},
         true},
        {"click mercenaryB",
         [&]() -> Text& { return *roster.SiegeWeaponLvUpNeedCoinTxt; },
         {},
         [] { return Calculator().SiegeWeaponLvUpgradeCost(); },
         {},
         true},
        {"click mercenaryB", [&]() -> Text& { return *mercenaryRow(0).UpgradeCoinTxt; },
         [&]() -> Text& { return *mercenaryRow(0).upgradePointTxt; },
         [] { return Calculator().MercenaryLvUpgradeCost(0); },
         [] { return Calculator().MercenaryLvUpPointCost(0); }, true},
        {"click mercenaryB", [&]() -> Text& { return *mercenaryRow(1).UpgradeCoinTxt; },
         [&]() -> Text& { return *mercenaryRow(1).upgradePointTxt; },
         [] { return Calculator().MercenaryLvUpgradeCost(1); },
         [] { return Calculator().MercenaryLvUpPointCost(1); }, false},
        {"click MyMercenary#1/EquipItemB", [&]() -> Text& { return *gear.MercenaryLvUpCostTxt; },
         [&]() -> Text& { return *gear.MercenaryLvUpPointTxt; },
         [] { return Calculator().MercenaryLvUpgradeCost(0); },
         [] { return Calculator().MercenaryLvUpPointCost(0); }, true},
        {"click MercenaryEquipIcon",
         [&]() -> Text& { return *gear.equipmentInfo->LvUpCostTxt; },
         {},
         [] { return gear::UpgradeCost(gear::Kind::equipment, "capped"); },
         {},
         true},
        {"click OnClickXEquipmentInfo\nclick mercenaryB\nclick MyMercenary#2/EquipItemB",
         [&]() -> Text& { return *gear.MercenaryLvUpCostTxt; },
         [&]() -> Text& { return *gear.MercenaryLvUpPointTxt; },
         [] { return Calculator().MercenaryLvUpgradeCost(1); },
         [] { return Calculator().MercenaryLvUpPointCost(1); }, false},
        {"click ArtifactB",
         [&]() -> Text& { return artifactCard(0); },
         {},
         [] { return Calculator().ArtifactLvUpgradeCost(0); },
         {},
         true},
        {"click ArtifactB",
         [&]() -> Text& { return artifactCard(1); },
         {},
         [] { return Calculator().ArtifactLvUpgradeCost(1); },
         {},
         false},
        {"click HeroB\nclick OnClickPetSummary",
         []() -> Text& { return *Ui().petP->MypetUiList.at(0)->petUpgradeCoinTxt; },
         {},
         [] { return Calculator().PetLvUpgradeCost(0); },
         {},
         true},
    };
    for (const auto& cap : caps) {
        // Names the clicks of the entry in a failure message, since all entries fail at the same
        // lines.
        SCOPED_TRACE(cap.reach);
        Run(cap.reach);
        // The first price must stay visible even at the cap, because the text about the cap takes
        // its place.
        ASSERT_TRUE(cap.price().node().IsShown());
        // At the cap the cost is worked out but not compared, as the text is then no number.
        ExpectPrice(cap.price(), cap.isAtCap, cap.cost());
        if (!cap.second) continue;
        // The second price has no text for the cap. It is hidden there and shown with its own cost
        // below it.
        EXPECT_EQ(cap.second().node().IsShown(), !cap.isAtCap);
        if (!cap.isAtCap) ExpectPrice(cap.second(), false, cap.secondCost());
    }
}

}  // namespace
