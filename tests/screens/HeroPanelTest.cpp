/*
 * Checks the hero panel by playing it: levels, skills, worn equipment, runes and dismantling. A
 * test first puts records into the save with game.Store, then Open signs in with them and shows
 * the panel, so a record stored later would not be the one loaded. Results are read from the
 * widgets, from the live data and from the save, often after Reopen, which proves that they were
 * stored and not just held in memory. Items carry no name of their own here, so their levels serve
 * as names.
 */
#include <algorithm>
#include <cmath>

#include "battle/CalculatorSystem.h"
#include "data/DesignData.h"
#include "screens/Collections.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/TrashP.h"
#include "support/GameTest.h"

namespace {

using testing::ElementsAre;

// Gives the index of the first table row for the slot. The result is read at once, so the table
// must have a row for each slot that is asked for.
int FirstEquipmentOf(int slot) {
    return Dravik_Weapon::FindEntity([slot](const Dravik_Weapon& row) { return row.ItemType == slot; })
        ->Index;
}

// The saved flag runs against intuition: isEquip 0 means worn and 1 means free. Marking a piece as
// worn is only half of the link, since HeroData must also name its position in the list.
Json Equipment(int slot, int level, bool worn = false) {
    return {{"Num", FirstEquipmentOf(slot)}, {"Lv", level}, {"itemType", slot}, {"isEquip", worn ? 0 : 1}};
}

Json Rune(int level, bool worn = false) {
    return {{"idNum", 0}, {"Lv", level}, {"isEquip", worn ? 0 : 1}};
}

class HeroPanelTest : public GameTest {
protected:
    static HeroP& Hero() { return *Ui().heroP; }

    // The given player values go into the save that the game starts from. Anything a test stores
    // itself has to be stored before this call.
    void Open(const Json& player = Json::object()) {
        StartVeteran(player);
        game.Click("HeroB");
    }

    void Reopen() { Run("restart\nsignin\nclick HeroB"); }
    void Press(Button* button) { game.Click(button->node()); }

    void ExpectAndDismiss(std::string_view message) {
        game.Expect("AnnounceTxt", message);
        game.Click("CheckB");
    }

    // Opens the dismantling window, marks the cards at these positions and confirms. Positions
    // count the cards as the window lists them, free and worn pieces alike.
    void Dismantle(std::string_view opener, std::initializer_list<int> positions) {
        game.Click(opener);
        game.Wait(0.2);
        for (const int position : positions) Press(Ui().trashP->TrashUiList.at(position)->AddCardBtn);
        Run("click OnClickRemoveSelectB\nclick TrashP/OnClickYesB");
    }

    // The tests tell their items apart by level.
    std::vector<int> SavedLevels(std::string_view key, bool onlyWorn = false) {
        // Levels come back in the order of the saved list, so a comparison with ElementsAre also
        // checks that the remaining items kept their order.
        std::vector<int> levels;
        for (const Json& item : game.Saved(key)) {
            if (!onlyWorn || item["isEquip"] == 0) levels.push_back(item["Lv"]);
        }
        return levels;
    }
    std::vector<int> SavedWornLevels(std::string_view key) { return SavedLevels(key, true); }

    // Lets one test body serve equipment and runes. The strings are the tab to click, the row to
    // look in and the key of the saved list, and the member pointer selects the currency that
    // pays.
    struct GearKind {
        std::string tab, row, list;
        double PlayerData::*points;
        bool IsRune() const { return list == "RuneDataList"; }
        Json Piece(int level) const { return IsRune() ? Rune(level, true) : Equipment(0, level, true); }
        // Reads the live item at position 0, so it is valid only after signing in, and it gives a
        // new price after each level.
        double Cost() const {
            return IsRune() ? Calculator().RuneUpgradeCost(Play().MyRuneList[0])
                            : Calculator().EquipUpgradeCost(Play().EquipList[0]);
        }
    };

    // Takes a worn piece through three cases: at the cap, short of points, and with enough points.
    // The second and third share one piece at level 20, so the refusal must leave the level alone
    // for the purchase to end at 21.
    void UpgradeTheWornPiece(const GearKind& kind) {
        const std::string upgrade = kind.row + "/UpgradeB";
        game.Store(kind.list, Json::array({kind.Piece(collections::kMaxLv)}));
        // The hero's record has to point at the piece as well, or the game would treat it as free
        // and the row of the worn piece would have nothing to upgrade.
        game.Store("HeroData", kind.IsRune()
                                   ? Json{{"MyRune", 0}, {"MyruneListIndex", 0}}
                                   : Json{{"MyWeapon", FirstEquipmentOf(0)}, {"MyWeaponListIndex", 0}});
        Open();
        game.Click(kind.tab);
        game.Expect(upgrade, Dravik_PublicData::AtKey("Text_MaxLevel").StringValue);
        game.Click(upgrade);
        ExpectAndDismiss(Dravik_PublicData::AtKey("Msg_MaxLimit").StringValue);

        // The new piece is stored between the restart and the sign-in, so that the sign-in loads
        // it in place of the capped one.
        Run("restart");
        game.Store(kind.list, Json::array({kind.Piece(20)}));
        Run("signin\nclick HeroB\nclick " + kind.tab);
        const double cost = kind.Cost();
        // A price above 1 keeps the purse below positive and makes sure that at least one whole
        // point is taken.
        ASSERT_GT(cost, 1);
        game.Expect(upgrade, ChangeMoney(cost));
        // Half a point is missing. The message rounds the price up: for a cost of 12.25 the purse
        // holds 11.75 and the text asks for 13.
        Player().*kind.points = cost - 0.5;
        game.Click(upgrade);
        ExpectAndDismiss(ChangeMoney(std::ceil(cost)));
        Run("expect-saved " + kind.list + "/0/Lv 20");

        // The whole cost is needed, and only its whole part is taken.
        Player().*kind.points = cost + 0.75;
        const double before = Play().TotalHeroAtk;
        game.Click(upgrade);
        EXPECT_GT(Play().TotalHeroAtk, before);
        Run("expect-saved " + kind.list + "/0/Lv 21");
        // With a cost of 12.25 the purse held 13, 12 are taken and 1 is left.
        EXPECT_EQ(
            game.Saved("PlayerData")[kind.points == &PlayerData::RunePoint ? "RunePoint" : "EquipPoint"],
            cost + 0.75 - std::trunc(cost));
        // Only the level that was paid for counts for the quest, not the presses that were
        // refused.
        EXPECT_EQ(Play().QuestDataList[5].ProgressValue, 1);
        game.Expect(kind.row, kind.IsRune() ? "Lv 21" : "장비레벨21");
        game.Expect(upgrade, ChangeMoney(kind.Cost()));
        game.Click("HeroP/OnClickOnLvInfoP");
        game.Expect("TotalTapDmgTxt", ChangeMoney(Calculator().TotalHeroTapDmg()));
    }
};

TEST_F(HeroPanelTest, ALevelIsStoredTogetherWithItsPrice) {
    Open();
    const double price = Calculator().HeroLvUpgradePrice();
    const double damage = Play().TotalHeroAtk;
    // One coin short: the press must name the price and leave the level at 1.
    Player().Gold = price - 1;
    game.Click("OnClickUpgradeLv");
    ExpectAndDismiss(ChangeMoney(price));
    EXPECT_EQ(HeroRecord().Lv, 1);

    Player().Gold = price + 3;
    game.Click("OnClickUpgradeLv");
    EXPECT_GT(Play().TotalHeroAtk, damage);
    // The restart drops whatever was only in memory, so the level, the gold and the progress below
    // all come from the save.
    Reopen();
    game.Expect("HeroP/LvUpButtonTxt", "Lv.2");
    EXPECT_EQ(Player().Gold, 3);
    // These two entries count the gold spent, not the number of levels bought.
    EXPECT_EQ(Play().QuestDataList[28].ProgressValue, price);
    EXPECT_EQ(Play().AchivementDataList[14].CurrentAchiveProgress, price);
}

TEST_F(HeroPanelTest, HoldingTheButtonLevelsUpToTheCapAndNoFurther) {
    // Five levels are left, but a hold of two seconds would buy twelve, so the cap is met while
    // the button is still down.
    game.Store("HeroData", {{"Lv", HeroP::kMaxHeroLv - 5}});
    Open({{"Gold", 1e300}});
    Run("hold OnClickUpgradeLv 2");
    EXPECT_EQ(game.Saved("HeroData")["Lv"], HeroP::kMaxHeroLv);
    ExpectAndDismiss(Dravik_PublicData::AtKey("Msg_MaxLimit").StringValue);
    game.Expect("HeroP/LvUpButtonTxt", "Max");
    // The price of the last level does not linger.
    EXPECT_EQ(Hero().LvUpCostTxt->Get(), Dravik_PublicData::Text("Text_MaxLevel"));
    EXPECT_FALSE(Hero().LvUpCostTxt->node().Parent()->Child(0).IsShown());
    // The message was closed once already. If the held button went on repeating, it would be back
    // within this second.
    Run("wait 1\nabsent AnnounceTxt");
}

// One level at the press, then ten a second from the first second on: twelve for a hold of two seconds.
TEST_F(HeroPanelTest, EveryLevelButtonOfThePanelRepeatsWhileHeld) {
    // Without its gates the first skill can rise freely from 0, whatever the hero's level is.
    data::EditTable<Dravik_Skill>([](auto& rows) { rows[0].LvLimit = rows[0].UpperSkillLvLimit = 0; });
    game.Store("EquipDataList", Json::array({Equipment(0, 20, true)}));
    game.Store("RuneDataList", Json::array({Rune(20, true)}));
    game.Store(
        "HeroData",
        {{"MyWeapon", FirstEquipmentOf(0)}, {"MyWeaponListIndex", 0}, {"MyRune", 0}, {"MyruneListIndex", 0}});
    Open({{"EquipPoint", 1e300}, {"RunePoint", 1e300}});
    // The repeats fall at 1.0, 1.1 and so on up to 2.0, which makes eleven, plus the press itself.
    // Holding for 2.05 keeps the last one inside the hold. The skill goes from 0 to 12, the worn
    // pieces from 20 to 32.
    Run("click OnClickSkillSummary\nhold SkillEntity#1/UpgradeB 2.05\nexpect-saved SkillList/0/SkillLv 12");
    Run("click HeroP/OnClickEquipB\nhold SwordEquipListTr/UpgradeB 2.05\nexpect-saved EquipDataList/0/Lv 32");
    Run("click OnClickRuneInventoryB\nhold RuneEquipedTr/UpgradeB 2.05\nexpect-saved RuneDataList/0/Lv 32");
}

TEST_F(HeroPanelTest, SkillsPassTheLevelGateAndThenTheLowerSkillsGate) {
    Open();
    data::EditTable<Dravik_Skill>([](auto& rows) {
        // The lower skill has no gate at all. The upper one asks for hero level 7 and for level 2
        // of skill 0, so each refusal below has exactly one cause.
        rows[0].LvLimit = rows[0].UpperSkillLvLimit = rows[0].LinkedSkill = 0;
        rows[1].LvLimit = 7;
        rows[1].LinkedSkill = 0;
        rows[1].UpperSkillLvLimit = 2;
        // 250000 stands for 25 percent a level on top of 100, hence 125% at level 1 and 150% at
        // level 2. The cooldown of 7500 reads as 7.5 seconds.
        rows[1].HeroDmgRate = 250'000;
        rows[1].CoolTime = 7500;
    });
    game.Click("OnClickSkillSummary");
    const SkillEntity& upper = *Hero().SkillList[1];
    // Both gates are closed here, and the message names the hero's level, so that gate is asked
    // first.
    Press(upper.UpgradeB);
    ExpectAndDismiss("7");

    HeroRecord().Lv = 7;
    // The upper skill is refused while the lower one is at 0 and again at 1. Each round then
    // raises the lower one, which stands at 2 after the loop.
    for (int i = 0; i < 2; ++i) {
        Press(upper.UpgradeB);
        ExpectAndDismiss("하위스킬: " + Dravik_Skill::At(0).Name_Kor + "/Lv: 2");
        Press(Hero().SkillList[0]->UpgradeB);
    }
    // A skill that has not been learnt cannot be mounted. The first level unlocks the button.
    EXPECT_FALSE(upper.MountB->IsInteractable());
    Press(upper.UpgradeB);
    EXPECT_EQ(game.Saved("SkillList")[1]["SkillLv"], 1);
    EXPECT_TRUE(upper.MountB->IsInteractable());
    EXPECT_EQ(upper.DescTxt->Get(), "탭데미지125%");
    EXPECT_EQ(upper.UpgradeBTxt->Get(), "1>2\n탭데미지150%");
    EXPECT_EQ(upper.CoolTimeTxt->Get(), "쿨타임 7.5초");
}

TEST_F(HeroPanelTest, AMountedSkillHasItsBattleButtonAndItsSummaryPictureAfterARestart) {
    Open();
    // Sets the levels directly, which passes by the gates and the prices that this test is not
    // about.
    for (SkillData& skill : Play().HeroSkillList) skill.SkillLv = 1;
    Hero().OnClickMountB(1);
    game.Click("OnClickSkillSummary");

    Reopen();
    EXPECT_FALSE(Play().SkillButtonObjList[0]->IsActive());
    EXPECT_TRUE(Play().SkillButtonObjList[1]->IsActive());
    EXPECT_EQ(game.Find("CurrentEquipSkillIconImgs").Get<Image>()->sprite, Ui().SkillSprites[1]);

    game.Click("OnClickSkillSummary");
    Press(Hero().SkillList[1]->MountB);
    // The same button takes the skill off again. The saved isActive is 1 when off and 0 when on,
    // like isEquip.
    Run("click OnClickOnLvInfoP\nabsent CurrentEquipSkillIconImgs\nexpect-saved SkillList/1/isActive 1");
    EXPECT_FALSE(Play().SkillButtonObjList[1]->IsActive());
}

TEST_F(HeroPanelTest, APassiveSkillAddsItsBonusWhileItIsOn) {
    game.Store("HeroData", {{"Lv", 500}});
    Open();
    // Looks the passive skill up by its type, so the test does not depend on where the table puts
    // it.
    const int passive =
        Dravik_Skill::FindEntity([](const Dravik_Skill& row) { return row.SkillType == 0; })->Index;
    const std::string bare = game.TextOf("TotalTapDmgTxt");
    game.Click("HeroP/OnClickOnSkillP");
    const SkillEntity& row = *Hero().SkillList[passive];
    EXPECT_FALSE(row.MountB->IsInteractable()) << "not learnt yet";
    for (int i = 0; i < 50; ++i) Press(row.UpgradeB);

    // Measured after the fifty levels but before switching on. The bonus must come from the switch
    // alone, and switching off at the end has to bring back exactly this value.
    const double before = Calculator().TotalHeroTapDmg();
    Press(row.MountB);
    EXPECT_EQ(row.MountTxt->Get(), "비활성화");
    EXPECT_GT(Play().TotalHeroAtk, before);
    const int buttonsShown = static_cast<int>(std::ranges::count_if(
        Play().SkillButtonObjList, [](const Node* button) { return button->IsActive(); }));
    EXPECT_EQ(buttonsShown, 0) << "a passive skill gets no battle button";
    Run("click HeroP/OnClickOnLvInfoP\nexpect-saved SkillList/" + std::to_string(passive) + "/isActive 0");
    EXPECT_NE(game.TextOf("TotalTapDmgTxt"), bare);

    Reopen();
    // The damage kept since loading must equal what the formula gives now, with the passive bonus
    // already included.
    EXPECT_EQ(Play().TotalHeroAtk, Calculator().TotalHeroTapDmg());
    EXPECT_GT(Calculator().HeroPassiveSkillDmg(), 0);
    game.Click("HeroP/OnClickOnSkillP");
    const SkillEntity& again = *Hero().SkillList[passive];
    Press(again.MountB);
    EXPECT_EQ(again.MountTxt->Get(), "활성화");
    EXPECT_EQ(Calculator().HeroPassiveSkillDmg(), 0);
    EXPECT_EQ(Play().TotalHeroAtk, before);
}

// The worn piece's upgrade button asks what the mercenaries' gear popup asks, in the same order: the cap,
// then the points.
TEST_F(HeroPanelTest, TheWornPieceIsUpgradedForEquipmentPoints) {
    UpgradeTheWornPiece(
        {"HeroP/OnClickEquipB", "SwordEquipListTr", "EquipDataList", &PlayerData::EquipPoint});
}

TEST_F(HeroPanelTest, TheWornRuneIsUpgradedForRunePoints) {
    UpgradeTheWornPiece({"OnClickRuneInventoryB", "RuneEquipedTr", "RuneDataList", &PlayerData::RunePoint});
}

TEST_F(HeroPanelTest, EachSlotWearsOnePieceAndTheDamageFollows) {
    Json list = Json::array();
    // Two pieces for each slot with levels 1 to 8: position 5 is slot 2 at level 6.
    for (int i = 0; i < 2 * kEquipSlotCount; ++i) list.push_back(Equipment(i / 2, i + 1));
    game.Store("EquipDataList", list);
    Open();
    const double bare = Play().TotalHeroAtk;
    game.Click("HeroP/OnClickEquipB");

    const char* tabs[] = {"OnClickSwordInventory", "OnClickHelmetInventory", "OnClickArmorInventory",
                          "OnClickGloveInventory"};
    // The even positions fill an empty slot, the odd ones replace the weaker piece just put on.
    // The damage must rise both times.
    for (int i = 0; i < 2 * kEquipSlotCount; ++i) {
        const double before = Play().TotalHeroAtk;
        game.Click(tabs[i / 2]);
        Press(Hero().MyEquipmentList[i]->EquipB);
        EXPECT_GT(Play().TotalHeroAtk, before) << "item " << i;
    }
    // The stronger piece of each pair is left, at list positions 1, 3, 5 and 7. The replaced ones
    // must have lost their mark.
    EXPECT_THAT(SavedWornLevels("EquipDataList"), ElementsAre(2, 4, 6, 8));
    const HeroStatusData& hero = HeroRecord();
    EXPECT_THAT((std::array{hero.MyWeaponListIndex, hero.MyHelmetListIndex, hero.MyArmorListIndex,
                            hero.MyGloveListIndex}),
                ElementsAre(1, 3, 5, 7));

    Reopen();
    game.Click("HeroP/OnClickEquipB");
    for (const char* tab : tabs) {
        game.Click(tab);
        game.Click("HeroP/UnEquipB");
    }
    EXPECT_EQ(Play().TotalHeroAtk, bare);
    EXPECT_THAT(SavedWornLevels("EquipDataList"), ElementsAre());
}

TEST_F(HeroPanelTest, WornPositionsAndButtonsFollowTheirItemsThroughADismantle) {
    // The worn pieces sit at positions 1 and 4, with free ones before, between and after them, so
    // removals have to shift both positions.
    game.Store("EquipDataList", {Equipment(0, 1), Equipment(0, 2, true), Equipment(0, 3), Equipment(0, 4),
                                 Equipment(1, 5, true), Equipment(0, 6)});
    game.Store("HeroData", {{"MyWeapon", FirstEquipmentOf(0)},
                            {"MyWeaponListIndex", 1},
                            {"MyHelmet", FirstEquipmentOf(1)},
                            {"MyHelmetListIndex", 4}});
    Open();
    const double damage = Play().TotalHeroAtk;
    game.Click("HeroP/OnClickEquipB");
    // The positions are given out of order on purpose of the check: removing 2, 0 and 5 leaves
    // levels 2, 4 and 5, the sword moves from position 1 to 0 and the helmet from 4 to 2.
    Dismantle("OnClickRemoveEquipB", {2, 0, 5});

    EXPECT_THAT(SavedLevels("EquipDataList"), ElementsAre(2, 4, 5));
    Run("expect-saved HeroData/MyWeaponListIndex 0\nexpect-saved HeroData/MyHelmetListIndex 2");
    EXPECT_EQ(Calculator().TotalHeroTapDmg(), damage);
    // The free sword left is the one of level 4. Wearing it proves that the button follows its
    // item and not its former position.
    game.Click("SwordMyEquipListTr/EquipB");
    EXPECT_THAT(SavedWornLevels("EquipDataList"), ElementsAre(4, 5));
}

TEST_F(HeroPanelTest, RunesAreSwappedDismantledAndTakenOff) {
    game.Store("RuneDataList", {Rune(1), Rune(2), Rune(3)});
    Open();
    const double bare = Play().TotalHeroAtk;
    game.Click("OnClickRuneInventoryB");
    Press(Hero().UiRuneList[0]->EquipB);
    Press(Hero().UiRuneList[2]->EquipB);
    // Taken off, it leaves nothing to compare with: each rune shows its own bonus.
    Press(Hero().UiRuneList[2]->UnEquipB);
    for (const MyRuneUi* row : Hero().UiRuneList)
        EXPECT_EQ(row->RuneDmgTxt->Get(), FormatN(row->TapDmg, 4) + "%");
    Press(Hero().UiRuneList[2]->EquipB);
    const double damage = Play().TotalHeroAtk;
    EXPECT_GT(damage, bare);
    EXPECT_THAT(SavedWornLevels("RuneDataList"), ElementsAre(3));

    // Position 0 is the rune of level 1. The rune of level 2 is then the only free one, which is
    // why the next click can name its row without a number.
    Dismantle("OnClickRemoveRuneB", {0});
    game.Click("RuneEquipableTr/EquipB");
    EXPECT_THAT(SavedWornLevels("RuneDataList"), ElementsAre(2));
    game.Click("RuneEquipableTr/EquipB");
    Dismantle("OnClickRemoveRuneB", {0});
    Run("expect-saved HeroData/MyruneListIndex 0");

    Reopen();
    // The rune of level 3 is worn again, now at position 0, so the damage matches what it gave
    // before at position 2.
    EXPECT_EQ(Play().TotalHeroAtk, damage);
    Run("click OnClickRuneInventoryB\nclick RuneEquipedTr/UnEquipB\nexpect RuneEmtpyEquipUi");
    EXPECT_EQ(Play().TotalHeroAtk, bare);
    Run("expect-saved HeroData/MyRune -1\nexpect-saved RuneDataList/0/isEquip 1");
}

TEST_F(HeroPanelTest, APieceSavedAsWornInAnotherSlotLeavesThatSlotEmpty) {
    Json sword = Equipment(0, 1, true);
    // The number names a sword, but the saved type says helmet and the hero's helmet position
    // points at it. Once the piece is dismantled, that position must be -1 and not refer to a
    // removed item.
    sword["itemType"] = static_cast<int>(EquipData::ItemType::Helmet);
    game.Store("EquipDataList", Json::array({sword}));
    game.Store("HeroData", {{"Lv", 1}, {"MyHelmet", 0}, {"MyHelmetListIndex", 0}});
    Open();
    game.Click("HeroP/OnClickEquipB");
    Dismantle("OnClickRemoveEquipB", {0});
    Run("expect-saved HeroData/MyHelmetListIndex -1");
}

TEST_F(HeroPanelTest, ItemsMarkedWornWithoutAWearerCanBeWornAgain) {
    // HeroData is not stored here, so both items claim to be worn while nobody wears them. They
    // must still be offered for wearing.
    game.Store("EquipDataList", Json::array({Equipment(0, 1, true)}));
    game.Store("RuneDataList", Json::array({Rune(1, true)}));
    Open();
    Run("click HeroP/OnClickEquipB\nclick SwordMyEquipListTr/EquipB\nexpect-saved HeroData/MyWeaponListIndex "
        "0");
    Run("click OnClickRuneInventoryB\nclick RuneEquipableTr/EquipB\nexpect-saved HeroData/MyruneListIndex 0");
}

TEST_F(HeroPanelTest, RowsOfALongListComeBackIntoView) {
    Json list = Json::array();
    for (int level = 1; level <= 200; ++level) list.push_back(Equipment(0, level));
    game.Store("EquipDataList", list);
    Open();
    Run("click HeroP/OnClickEquipB\nwait 0.1");
    // The rows are shown strongest first, so the last item of the list is at the top and in view,
    // while the first one is far below and culled.
    Node& weakest = Hero().MyEquipmentList.front()->node();
    Node& strongest = Hero().MyEquipmentList.back()->node();
    EXPECT_TRUE(weakest.culled);
    EXPECT_FALSE(strongest.culled);

    Hero().slots[0].scrollView->ScrollToEnd();
    game.Wait(0.1);
    EXPECT_TRUE(strongest.culled);
    // Wears the weakest piece while the top row is out of view. That row must be drawn again once
    // the list is scrolled back.
    Press(Hero().MyEquipmentList.front()->EquipB);

    Hero().slots[0].scrollView->SetOffset(0);
    game.Wait(0.1);
    EXPECT_FALSE(strongest.culled);
    game.Expect("SwordEquipListTr/LvTxt", "장비레벨1");
}

}  // namespace
