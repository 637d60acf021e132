/*
 * Checks the popup where mercenaries wear equipment and runes, mostly through clicks and partly by
 * calling its handlers. Ownership is recorded twice, as a key on the mercenary and as a mark on
 * the item, and the fixture compares the two after every test. GearLifeTest runs one long course
 * for both kinds, with a restart after most steps, while the other tests look at slots, level
 * limits, sorting and closing.
 */
#include "screens/CollectionTest.h"
#include "screens/hero/MercenaryGear.h"
#include "screens/hero/MercenaryP.h"

namespace {

using gear::Kind;

class MercenaryGearTest : public CollectionTest {
protected:
    void SetUp() override {
        // Two mercenaries at level 10. The limits and labels below depend on that number.
        StoreMercenaries(2, 10);
        StartRich({{"EquipPoint", 1e6}, {"RunePoint", 1e6}});
    }

    // Runs after the tests of the derived fixture too, so a new test gets this check for free.
    void TearDown() override { ExpectEachWornItemHasOneWearer(); }

    static MercenaryItemInfoP& Popup() { return *Ui().mercenaryItemInfoP; }

    void Open(int num = 0) {
        game.Click("mercenaryB");
        game.Click(Ui().mercenaryP->MercenaryEntityList.at(num)->EquipItemB->node());
    }

    // A free piece for that slot, of the lowest row with that grade.
    static void Give(const std::string& key, int type, int grade = 0, int lv = 1) {
        const auto* row = Dravik_Weapon::FindEntity(
            [&](const Dravik_Weapon& each) { return each.ItemType == type && each.Grade == grade; });
        // Adds the piece directly to the live data, or overwrites the one with this key. Tests
        // call this before they open the popup.
        EquipData& piece = Play().EquipDic[key];
        piece.Num = row->Index;
        piece.Lv = lv;
        piece.itemType = static_cast<EquipData::ItemType>(type);
        piece.isEquip = EquipData::IsEquip::N;
    }

    static std::vector<MercenaryEquipIcon*> Icons() {
        return Popup().node().GetAllInChildren<MercenaryEquipIcon>();
    }

    // The keys come in the order of the icons, which is what the sorting test compares.
    static std::vector<std::string> GridKeys() {
        std::vector<std::string> keys;
        for (const MercenaryEquipIcon* icon : Icons()) keys.push_back(icon->ItemKey);
        return keys;
    }

    void Tap(const std::string& key) {
        const std::vector<MercenaryEquipIcon*> icons = Icons();
        const auto icon = std::ranges::find(icons, key, &MercenaryEquipIcon::ItemKey);
        // A failed assertion leaves only this helper, so the caller goes on with its next click.
        ASSERT_NE(icon, icons.end()) << key;
        game.Click((*icon)->node());
    }

    void Equip(const std::string& key) {
        Tap(key);
        game.Click("EquipmentInfo/EquipB");
    }

    // Compares the keys that mercenaries hold with the items marked as worn. Order does not matter
    // but number does: a sword held by two mercenaries is named twice and marked once, which
    // fails, as does a mark without a wearer.
    static void ExpectEachWornItemHasOneWearer() {
        std::vector<std::string> named, marked;
        for (const MercenaryData& mercenary : Play().MercenaryDataList) {
            for (const gear::Slot& slot : gear::kSlots) {
                if (!(mercenary.*slot.key).empty()) named.push_back(mercenary.*slot.key);
            }
        }
        // Generic because the two dictionaries hold different item types.
        const auto collect = [&](const auto& items) {
            for (const auto& [key, item] : items) {
                if (item.IsWorn()) marked.push_back(key);
            }
        };
        collect(Play().EquipDic);
        collect(Play().RuneDic);
        EXPECT_THAT(named, testing::UnorderedElementsAreArray(marked));
    }
};

class GearLifeTest : public MercenaryGearTest, public testing::WithParamInterface<Kind> {
protected:
    void OpenTab() {
        Open();
        // The popup opens on equipment, so runes need one more click.
        if (GetParam() == Kind::rune) game.Click("OnClickRuneListB");
    }

    // The game is killed and started again, and the damage is what it was.
    void ExpectToSurviveRestart() {
        const double damage = Damage();
        const double points = Points();
        Restart();
        EXPECT_EQ(Damage(), damage);
        EXPECT_EQ(Points(), points);
        ExpectEachWornItemHasOneWearer();
        // Leaves the popup open on the same tab, so the course can go on as if nothing had
        // happened.
        OpenTab();
    }

    static double Points() { return Player().*gear::InfoOf(GetParam()).points; }
    // Throws when the key is gone, which ends the test. To check for a missing item, call
    // gear::Find directly.
    static gear::Item Item(const std::string& key) { return gear::Find(GetParam(), key).value(); }
};

TEST_P(GearLifeTest, FromTheDrawToTheDismantle) {
    const double bare = Damage();
    OpenTab();
    Draw();
    const std::string first = GridKeys().at(0);
    const gear::Slot& slot = *gear::SlotFor(GetParam(), Item(first).type);
    // Asks for the popup at each tap, because restarts lie between the taps.
    const auto tapSlot = [&] { game.Click((Popup().*slot.widget)->node()); };
    game.Expect("TotalItemCountTxt", "1 / 100");

    Equip(first);
    const double equipped = Damage();
    EXPECT_GT(equipped, bare);
    // A worn item leaves the list of free ones.
    EXPECT_THAT(GridKeys(), testing::IsEmpty());
    ExpectToSurviveRestart();

    // Has to be worked out before the click, since the price changes with the level. Only its
    // whole part is paid: a price of 10.6 takes 10.
    const double points = Points() - std::trunc(gear::UpgradeCost(GetParam(), first));
    const int lv = *Item(first).Lv + 1;
    tapSlot();
    Run("absent DivideB\nabsent EquipmentInfo/EquipB\nclick EquipmentInfo/LvUpB");
    EXPECT_EQ((Popup().*slot.widget)->Data_Level_Text->Get(), data::ChangeLvString(lv));
    EXPECT_EQ(Points(), points);
    EXPECT_GT(Damage(), equipped);
    ExpectToSurviveRestart();

    std::string second;
    // A draw may give a piece for any slot, so it is repeated until one fits the slot of the
    // first. The first is worn and therefore not in the list, so it cannot be picked again.
    while (second.empty()) {
        Draw();
        for (const std::string& key : GridKeys()) {
            if (gear::SlotFor(GetParam(), Item(key).type) == &slot) second = key;
        }
    }
    Equip(second);
    EXPECT_EQ(Play().MercenaryDataList[0].*slot.key, second);
    // The replaced piece must come back as a free one and not vanish.
    EXPECT_THAT(GridKeys(), testing::Contains(first));
    ExpectToSurviveRestart();

    tapSlot();
    game.Click("EquipmentInfo/UnEquipB");
    EXPECT_EQ(Damage(), bare);
    ExpectToSurviveRestart();

    // Dismantling pays for every level, the bought one included: level 2 at 5 points a level
    // returns 10.
    const double refunded = Points() + Item(first).pointsPerLv * lv;
    Tap(first);
    Run("click DivideB");
    game.Click(Ui().announceBoxUi->OkB->node());
    Dismiss(std::string(gear::InfoOf(GetParam()).word) + "포인트");
    EXPECT_EQ(Points(), refunded);
    ExpectToSurviveRestart();
    EXPECT_FALSE(gear::Find(GetParam(), first));
    EXPECT_THAT(GridKeys(), testing::Contains(second));
}

INSTANTIATE_TEST_SUITE_P(Kinds, GearLifeTest, testing::Values(Kind::equipment, Kind::rune),
                         [](const auto& kind) { return kind.param == Kind::rune ? "Rune" : "Equipment"; });

TEST_F(MercenaryGearTest, EachPieceGoesToItsOwnSlotOfTheMercenaryShown) {
    const std::vector<std::string> slots{"Weapon", "Helmet", "Armor", "Glove"};
    // Each key equals the name of its slot, so the saved WeaponKey must read "Weapon", and a
    // mix-up would show at once.
    for (int type = 0; type < 4; ++type) Give(slots[type], type);
    // Uses the second mercenary, because a popup that always served the first would pass
    // otherwise.
    Open(1);
    for (const std::string& slot : slots) {
        Run("click " + slot + "EquipSlot\nabsent EquipmentInfo");
        Equip(slot);
        game.Expect(slot + "EquipSlot", "Lv. 1");
        EXPECT_EQ(game.Saved("MercenaryDataList")[1][slot + "Key"], slot);
    }
    Open(0);
    // The first mercenary still has nothing on. The count of 4 includes worn pieces, although none
    // is free.
    Run("absent WeaponEquipSlot/Data_Icon_Image\nexpect NoFreeGearNote\nexpect TotalItemCountTxt 4 / 100");
}

TEST_F(MercenaryGearTest, ItemsStayWithinTheWearersLevel) {
    // One piece below and one above the wearer's level of 10.
    Give("nine", 0, 0, 9);
    Give("eleven", 0, 0, 11);
    Open();
    Equip("eleven");
    Dismiss("용병의 레벨이 낮습니다.");
    game.Click("OnClickXEquipmentInfo");

    Tap("nine");
    Player().EquipPoint = 0;
    game.Click("EquipmentInfo/LvUpB");
    DismissMessage("Msg_NotEnough_Point", gear::UpgradeCost(Kind::equipment, "nine"));
    Player().EquipPoint = 1e9;
    // The first click goes from 9 to 10, the second would exceed the wearer and is refused, even
    // though the piece is not worn yet.
    game.Click("EquipmentInfo/LvUpB", 2);
    Dismiss("용병의 레벨이 낮습니다.");
    Run("click EquipmentInfo/EquipB\nexpect WeaponEquipSlot Lv. 10");

    // Piece and wearer both stand at 300, so both limits apply. The message shows that the cap is
    // asked first.
    Play().EquipDic["nine"].Lv = Play().MercenaryDataList[0].Lv = 300;
    Run("click WeaponEquipSlot\nclick EquipmentInfo/LvUpB");
    DismissMessage("Msg_MaxLimit");
}

TEST_F(MercenaryGearTest, GridShowsTheBestFirstAndComparesWithWhatIsWorn) {
    data::EditTable<Dravik_Weapon>([](auto& rows) {
        // Strength follows the grade alone: grade 0 gives 1000, grade 2 gives 3000, grade 5 gives
        // 6000.
        for (auto& row : rows) row.HeroTapDmgRate = 1000 * (row.Grade + 1);
    });
    Give("a", 0, 0);
    Give("b", 0, 5);
    Give("c", 0, 2);
    Give("d", 0, 2, 4);
    Give("e", 1, 1);
    Open();
    // Strength comes first, then the level: d and c are both of grade 2, and d leads with level 4.
    EXPECT_THAT(GridKeys(), testing::ElementsAre("b", "d", "c", "e", "a"));

    Equip("c");
    // Compared with c as if the levels were equal, so d counts as the same in spite of its level.
    // The helmet e belongs to another slot and gets no verdict.
    const std::pair<const char*, const char*> verdicts[] = {{"b", "같은레벨일 때 지금보다 강한 장비 입니다"},
                                                            {"a", "같은레벨일 때 지금보다 약한 장비 입니다"},
                                                            {"d", "같은레벨일 때 동등한 장비 입니다"},
                                                            {"e", ""}};
    for (const auto& [key, verdict] : verdicts) {
        Tap(key);
        EXPECT_EQ(Popup().equipmentInfo->DPSCompareTxt->Get(), verdict);
        game.Click("OnClickXEquipmentInfo");
    }
}

TEST_F(MercenaryGearTest, WornItemIsNeitherWornAgainNorDismantledNorLostByAWrongType) {
    Give("sword", 0);
    Open(0);
    Equip("sword");
    Open(1);
    // Calls the handlers directly while the second mercenary is shown. None of these calls may
    // take the sword from the first one, wear it twice or dismantle it, and an unknown key must
    // change nothing.
    Popup().OnClickEquipB(0, "sword", 0);
    Popup().OnClickUnEquipB(0, "sword", 0);
    Popup().OnClickDivideEquipB("sword");
    Popup().OnClickEquipB(0, "missing", 0);
    EXPECT_EQ(Play().MercenaryDataList[0].WeaponKey, "sword");
    ExpectEachWornItemHasOneWearer();

    Open(0);
    // The sword has type 0, but 2 is passed. It must still leave the slot that really holds it.
    Popup().OnClickUnEquipB(2, "sword", 0);
    EXPECT_EQ(Play().MercenaryDataList[0].WeaponKey, "");
}

TEST_F(MercenaryGearTest, PopupNeverOutlivesTheRoster) {
    for (const char* button : {"UIPXb", "ArtifactB", "QuestB", "ShopB", "mercenaryB", "OnClickXB"}) {
        SCOPED_TRACE(button);
        Open();
        game.Click(button);
        EXPECT_FALSE(Popup().node().IsActive());
    }
    // Its own close button leads back to the roster and the mercenary chest.
    Draw();
    // No equipment came from the draw, so the chest on offer was no longer the one for equipment.
    EXPECT_TRUE(Play().EquipDic.empty());
    game.Click("NotEquipListB");

    Open();
    Run("click HeroB\nclick OnClickPetSummary\nabsent MercenaryItemInfoP");
}

}  // namespace
