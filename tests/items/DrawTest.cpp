/*
 * Draws items from chests and roulettes and checks the odds, the prices, the tiles shown and what
 * reaches the save file. Most tests set a balance, open the chest panel for one kind, press a
 * payment column and compare the save before and after. Table rows and stored finishes that a test
 * needs are set before StartVeteran. The tiles come in one after another while the draws are
 * already stored, and the reward panel has to be closed before the next chest is opened.
 */
#include <numeric>
#include <set>

#include "data/DesignData.h"
#include "engine/render/FontSet.h"
#include "engine/render/TextLayout.h"
#include "items/BossRewardUi.h"
#include "items/ChestBoxEntity.h"
#include "items/ItemSystem.h"
#include "items/QuestSystem.h"
#include "items/Roulettes.h"
#include "scenes/play/Roulettes.h"
#include "screens/menus/QuestP.h"
#include "support/GameTest.h"

namespace {

// The value of a ChestKind is the index into the two arrays below and into kDeeds, so all of them
// must keep the order of the enum.
constexpr std::array kKinds{ChestKind::Equip, ChestKind::Rune, ChestKind::Mercenary, ChestKind::Pet,
                            ChestKind::Artifact};
constexpr std::array kCollectionKeys{"EquipDic", "RuneDic", "MercenaryDataList", "PetDataList",
                                     "ArtifactDataList"};
constexpr std::array kPointFields{"EquipPoint", "RunePoint", "MercenaryPoint", "PetPoint", "ArtifactPoint"};

class DrawTest : public GameTest {
protected:
    // The items or pieces of that kind in the save file.
    int Stored(ChestKind kind) const {
        // A record without a Piece field counts as one item, a record with Piece 3 as three.
        int count = 0;
        for (const Json& record : game.Saved(kCollectionKeys[static_cast<int>(kind)]))
            count += record.value("Piece", 1);
        return count;
    }
    double StoredBalance(const char* field) const { return game.Saved("PlayerData")[field]; }
    static int TileCount() { return Ui().bossRewardUi->RewardGrid->ChildCount(); }
    static const Dravik_ChestBox& Chest(ChestKind kind, std::string_view payment, bool repeats) {
        // The key is put together from its parts: the rune chest paid by time is Rune_Time_Gacha,
        // and its multiple draw Rune_Time_Gacha_Repeat.
        return Dravik_ChestBox::AtKey(
            fmt::format("{}_{}_Gacha{}", InfoOf(kind).keyWord, payment, repeats ? "_Repeat" : ""));
    }

    void Open(ChestKind kind, bool repeats) {
        // The step after Show lets the panel take up the new kind before a button is pressed. A
        // single draw needs no press of ThreeGetB.
        Ui().chestBoxEntity->Show(kind);
        game.Step();
        if (repeats) game.Click("ThreeGetB");
        game.Wait(0.1);
    }
    void TakeRewards() {
        // OkB refuses presses during its first second, so the wait must be longer than that.
        game.Wait(3);
        game.Click("BossRewardUi/OkB");
    }

    // Each item's share of the draws must lie within five standard deviations of what the weights give.
    template <class ItemRow>
    static void ExpectFair(const Dravik_ChestBox& chest) {
        constexpr double kDraws = 100'000;
        // One counter for each table row, at the index that PickFrom returns as row.
        std::vector<int> hits(ItemRow::CountEntities());
        for (int i = 0; i < kDraws; ++i) ++hits[ItemSystem::PickFrom<ItemRow>(chest.Index).row];

        const auto gradeWeights = chest.GradeWeights();
        const double allGrades = std::accumulate(gradeWeights.begin(), gradeWeights.end(), 0.0);
        // The chest's weights choose a grade and the row's weight chooses within it, so a row's
        // weight counts against the sum of its own grade only.
        std::array<double, data::kGradeCount> weightOfGrade{};
        for (const ItemRow& row : ItemRow::All()) weightOfGrade[row.Grade] += row.Weight;
        for (const ItemRow& row : ItemRow::All()) {
            // With a grade weight of 20 out of 100 and a row weight of 1 out of 4 in that grade,
            // 100000 draws should give 100000 * 0.2 * 0.25 = 5000 hits.
            const double expected =
                kDraws * gradeWeights[row.Grade] / allGrades * row.Weight / weightOfGrade[row.Grade];
            // The square root of the expected count is never below the true deviation of such a
            // count, so the bound errs on the wide side. For 5000 it allows about 354 either way;
            // a row expected 0 times may not be hit at all.
            EXPECT_NEAR(hits[row.Index], expected, 5 * std::sqrt(expected))
                << chest.keyName << " " << row.Name_Kor;
        }
    }
};

TEST_F(DrawTest, AHundredThousandDrawsAgreeWithTheWeights) {
    // One chest for each kind, with the payment and the repeat varied between them.
    ExpectFair<Dravik_Weapon>(Chest(ChestKind::Equip, "Point", true));
    ExpectFair<Dravik_Rune>(Chest(ChestKind::Rune, "Cash", false));
    ExpectFair<Dravik_Mercenary>(Chest(ChestKind::Mercenary, "Time", true));
    ExpectFair<Dravik_Pet>(Chest(ChestKind::Pet, "Point", false));
    ExpectFair<Dravik_Artifact>(Chest(ChestKind::Artifact, "Cash", true));
}

TEST_F(DrawTest, ChooseFallsBackOnAPositionThatHasAChance) {
    // Nothing to choose from gives -1. When no weight is above zero the last position is taken,
    // here 1.
    EXPECT_EQ(ItemSystem::Choose(std::vector<float>{}), -1);
    EXPECT_EQ(ItemSystem::Choose(std::vector<float>{0, 0}), 1);
    // With the smallest weight there is, half of all rolls round up to the whole sum.
    const std::vector<float> tiny{std::numeric_limits<float>::denorm_min(), 0};
    // A roll equal to the whole sum runs past position 0, and position 1 has no chance of its own,
    // so the choice must come back to 0. Fifty tries make it all but certain that such a roll
    // occurs.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ItemSystem::Choose(tiny), 0);
}

TEST_F(DrawTest, AllThirtyChestsGiveAndStoreWhatTheyCost) {
    for (const ChestKind kind : kKinds) {
        // The default date lies in the past, which makes the timed chests ready. It is stored
        // before the start so that the start loads it.
        for (const bool repeats : {false, true})
            game.Store(Chest(kind, "Time", repeats).keyName, base::DateTime());
    }
    StartVeteran();
    const std::pair<std::string, std::string> payments[] = {
        {"Time", "FreeTimeComponent"}, {"Point", "PointGetComponent"}, {"Cash", "CashGetComponent"}};
    for (const ChestKind kind : kKinds) {
        for (const bool repeats : {false, true}) {
            for (const auto& [payment, column] : payments) {
                const Dravik_ChestBox& chest = Chest(kind, payment, repeats);
                SCOPED_TRACE(chest.keyName);
                // Just the balance that this chest charges is filled, and with exactly its price.
                // A wrong amount, or a charge to the other balance, leaves something other than
                // zero in the save.
                Player().*InfoOf(kind).points = payment == "Point" ? chest.Price : 0;
                Player().Cash = payment == "Cash" ? chest.Price : 0;
                const int draws = repeats ? chest.ItemRepeatCount : 1;
                const int before = Stored(kind);

                Open(kind, repeats);
                game.Expect(column + "/TitleTxt", chest.BoxName);
                game.Click(column + "/GetB");
                // The tiles appear one by one, so the wait grows with the draws: ten draws get 1.5
                // seconds.
                game.Wait(0.15 * draws);
                EXPECT_EQ(TileCount(), draws);
                TakeRewards();

                EXPECT_EQ(TileCount(), 0);
                // Counts pieces as well as items, so a draw that adds to an existing record still
                // raises the number by one.
                EXPECT_EQ(Stored(kind), before + draws);
                EXPECT_EQ(StoredBalance("Cash") + StoredBalance(kPointFields[static_cast<int>(kind)]), 0);
            }
        }
    }
}

// Whenever the game ends in the middle of the tiles, it has kept the price and every draw with its counts.
TEST_F(DrawTest, AMultiDrawCutShortKeepsItsPriceWithAllItsDraws) {
    struct Moment {
        ChestKind kind;
        const char* payment;
        // How many tiles are out when the game ends; this must stay below the chest's repeat
        // count.
        int tilesShown;
        bool closes;  // or is killed
    };
    constexpr Moment kMoments[] = {
        {ChestKind::Equip, "Cash", 1, false},    {ChestKind::Rune, "Point", 3, true},
        {ChestKind::Mercenary, "Time", 1, true}, {ChestKind::Pet, "Cash", 2, false},
        {ChestKind::Artifact, "Point", 4, true}, {ChestKind::Equip, "Time", 2, false},
    };
    const std::map<std::string_view, std::string_view> kColumns{
        {"Time", "FreeTimeComponent"}, {"Point", "PointGetComponent"}, {"Cash", "CashGetComponent"}};
    constexpr std::array kDeeds{deed::kDrawEquipment, deed::kDrawRune, deed::kDrawMercenaryPiece,
                                deed::kDrawPetPiece, deed::kDrawArtifactPiece};
    for (const ChestKind kind : kKinds) game.Store(Chest(kind, "Time", true).keyName, base::DateTime());
    StartVeteran();
    for (const Moment& moment : kMoments) {
        // A copy: the tables are made again at each start.
        const Dravik_ChestBox chest = Chest(moment.kind, moment.payment, true);
        SCOPED_TRACE(chest.keyName);
        const deed::Goals& counted = deed::kGoals[kDeeds[static_cast<int>(moment.kind)]];
        // Reads the progress from the save file and not from memory. Before any quests are saved
        // the entry is null, which counts as 0.
        const auto quest = [&] {
            const Json quests = game.Saved("QuestDataList");
            return quests.is_null() ? 0.0 : quests[counted.quests[0]]["ProgressValue"].get<double>();
        };
        Player().*InfoOf(moment.kind).points = std::string_view(moment.payment) == "Point" ? chest.Price : 0;
        Player().Cash = std::string_view(moment.payment) == "Cash" ? chest.Price : 0;
        const int before = Stored(moment.kind);
        const double questBefore = quest();

        Open(moment.kind, true);
        game.Click(fmt::format("{}/GetB", kColumns.at(moment.payment)));
        game.WaitUntil([&] { return TileCount() == moment.tilesShown; }, 1, "the tiles");
        // With every tile already out nothing would be cut short, and the checks below would prove
        // nothing.
        ASSERT_LT(moment.tilesShown, chest.ItemRepeatCount);
        if (moment.closes) game.Close();
        game.Restart();
        game.SignIn();

        // All draws must be there, whatever was shown: with a repeat count of 10 and one tile out,
        // the number still rises by 10.
        EXPECT_EQ(Stored(moment.kind), before + chest.ItemRepeatCount);
        EXPECT_EQ(quest(), questBefore + chest.ItemRepeatCount);
        EXPECT_EQ(StoredBalance("Cash") + StoredBalance(kPointFields[static_cast<int>(moment.kind)]), 0);
        // Only the payment Time begins with a T. Its price is the wait, so the default date stored
        // at the beginning must have given way to a later finish.
        if (moment.payment[0] == 'T') {
            const auto finish = base::DateTime::Parse(game.Saved(chest.keyName).get<std::string>());
            EXPECT_GT(*finish, base::DateTime(2027, 3, 10, 10));
        }
    }
}

TEST_F(DrawTest, ALongRunStaysOnScreenAndOkWaitsASecond) {
    StartVeteran();
    for (int i = 0; i < 60; ++i) Play().itemSystem->PetRulletB(0);
    // Stays just inside the first second, in which OkB must refuse the press.
    game.Wait(0.9);
    EXPECT_THROW(game.Click("BossRewardUi/OkB"), drive::Failure);
    const Rect list = game.Find("RewardList").WorldRect();
    EXPECT_LT(list.max.y, kWorldHeight / 2);
    // The newest tile must lie within the visible list, so a long run has to scroll along.
    EXPECT_TRUE(list.Contains(Ui().bossRewardUi->RewardGrid->Children().back()->WorldPosition()));
    TakeRewards();
}

TEST_F(DrawTest, RefusalsSayWhyAndChangeNothing) {
    StartVeteran();
    // One point and half a diamond short of the price, so each refusal is tested close to its
    // limit.
    const double points = Player().EquipPoint = Chest(ChestKind::Equip, "Point", false).Price - 1;
    const float cash = Player().Cash = Chest(ChestKind::Equip, "Cash", false).Price - 0.5;
    const auto expectRefusal = [&](const std::string& column, std::string_view text) {
        game.Click(column + "/GetB");
        game.Expect("AnnounceTxt", text);
        game.Click("CheckB");
    };
    Open(ChestKind::Equip, false);
    expectRefusal("PointGetComponent", "포인트가 부족");
    expectRefusal("CashGetComponent", "다이아가 부족");
    EXPECT_EQ(Player().EquipPoint, points);
    EXPECT_EQ(Player().Cash, cash);
    EXPECT_TRUE(Play().EquipDic.empty());

    // These calls draw without a price and fill the inventory to its limit of 100.
    for (int i = 0; i < 100; ++i) Play().itemSystem->EquipmentRulletB(0);
    TakeRewards();
    // The points now equal the price, which leaves the full inventory as the only reason to
    // refuse.
    ++Player().EquipPoint;
    expectRefusal("PointGetComponent", "인벤토리 제한 수량 초과입니다.");
    expectRefusal("FreeTimeComponent", "인벤토리 제한 수량 초과입니다.");
    EXPECT_EQ(Player().EquipPoint, points + 1);

    // Half a diamond short plus one is half a diamond more than the price, so this purchase can be
    // paid.
    ++Player().Cash;
    game.Click("CashGetComponent/GetB");
    EXPECT_EQ(Stored(ChestKind::Equip), 101) << "diamond chests have no limit";
}

TEST_F(DrawTest, AVideoShortensTheChestThatItWasStartedFor) {
    // The video takes off 900 seconds, more than the 800 left, so the rune chest's finish moves to
    // 100 seconds before this moment.
    const base::DateTime finish = game.Game().Now().AddSeconds(800);
    for (const char* key : {"Rune_Time_Gacha", "Equip_Time_Gacha"}) game.Store(key, finish);
    StartVeteran();
    Open(ChestKind::Rune, false);
    Run("click FreeTimeComponent/GetB\nclick AnnounceBoxUi/OkB");
    // The panel changes to another kind while the video is still running. The reduction must go to
    // the chest for which it was started, not to the one on show.
    Open(ChestKind::Equip, false);
    game.Wait(6);
    EXPECT_EQ(game.Saved("Rune_Time_Gacha"), Json(finish.AddSeconds(-900)));
    EXPECT_EQ(game.Saved("Equip_Time_Gacha"), Json(finish));
}

TEST_F(DrawTest, WithoutTheServersTimeThePanelSaysThatItIsUnavailable) {
    StartVeteran();
    game.Restart();
    game.WaitUntil([&] { return game.IsShown("GoogleLoginB"); }, 10, "the title");
    game.Click("GoogleLoginB");
    // The outage has to begin after the sign-in has gone through but before the loading gets the
    // server's time.
    game.WaitUntil([] { return Engine::Current().SceneName() == "Loading"; }, 10, "the sign-in");
    Run("outage on\nsignin\nclick ArtifactB\nexpect UnavailableNote 서버 시간\nabsent FreeTimeComponent");
}

TEST_F(DrawTest, OnlyAnUnclaimedMainQuestLightsItsMarker) {
    // The pet draw counts toward a main quest with a goal of 2, the artifact draw toward a daily
    // quest with a goal of 1.
    data::EditTable<Dravik_Quest>([](auto& rows) {
        rows[8].keyName = "Main_Pet";
        rows[8].GoalValue = 2;
        rows[11].keyName = "Daily_Artifact";
        rows[11].GoalValue = 1;
    });
    StartVeteran();
    const auto lightsMarker = [](ChestKind kind) {
        // Cleared before each draw, so the result tells what this draw alone has lit.
        Ui().questP->MainQBNewIocn->SetActive(false);
        Play().itemSystem->Draw(kind, 0);
        return Ui().questP->MainQBNewIocn->IsActive();
    };
    // The daily quest reaches its goal with this draw, yet the main marker must stay dark.
    EXPECT_FALSE(lightsMarker(ChestKind::Artifact));
    // The first pet draw stands at 1 of 2, the second reaches the goal and lights the marker.
    EXPECT_FALSE(lightsMarker(ChestKind::Pet));
    EXPECT_TRUE(lightsMarker(ChestKind::Pet));
    // Once the quest is marked finished, further draws past the goal no longer light it.
    Play().QuestDataList[8].isFinish = QuestData::IsFinish::Y;
    EXPECT_FALSE(lightsMarker(ChestKind::Pet));
}

TEST_F(DrawTest, RoulettesChargeDrawAndStore) {
    // At 70 a box, the 140 points given below pay for exactly two boxes.
    data::EditTable<Dravik_ItemBox>([](auto& rows) {
        for (auto& row : rows) row.ItemPriceMin = 70;
    });
    data::EditTable<Dravik_Mercenary>([](auto& rows) {
        for (auto& row : rows) row.MergeCount = 99;
    });
    StartVeteran();
    for (Roulette* roulette : scenes::RoulettePanels().node().GetAllInChildren<Roulette>()) {
        const ChestKind kind = roulette->Kind();
        const auto drawsWith = [&](void (Roulette::*press)()) {
            const int before = Stored(kind);
            // The press runs as an event of the engine, and the save is read right after it, so
            // the draw must be stored by then.
            Engine::Current().RunEvent([&] { (roulette->*press)(); });
            return Stored(kind) > before;
        };
        Player().*InfoOf(kind).points = 140;
        EXPECT_TRUE(drawsWith(&Roulette::OnClickFreeBox));
        EXPECT_TRUE(drawsWith(&Roulette::OnClickABox));
        EXPECT_TRUE(drawsWith(&Roulette::OnClickSBox));
        // The free box cost nothing and the two paid ones took 70 each, so 0 points are left and
        // this press must draw nothing.
        EXPECT_FALSE(drawsWith(&Roulette::OnClickABox));
        EXPECT_EQ(StoredBalance(kPointFields[static_cast<int>(kind)]), 0);
        EXPECT_FALSE(roulette->SBoxNewIcon->IsActive());
    }
}

TEST_F(DrawTest, TheMercenaryRouletteTurnsSurplusPiecesIntoPoints) {
    data::EditTable<Dravik_Mercenary>([](auto& rows) {
        for (auto& row : rows) row.RestorationToPoint = 7;
    });
    StartVeteran();
    // At 9999 a mercenary takes no more pieces, so each drawn piece is surplus and turns into 7
    // points: ten tiles would give 70.
    for (MercenaryData& mercenary : Play().MercenaryDataList) mercenary.Piece = 9999;
    const double before = Player().MercenaryPoint;
    Play().itemSystem->MercenaryUIRulletB(61);
    EXPECT_EQ(Player().MercenaryPoint, before + 7 * TileCount());
    EXPECT_THAT(Play().MercenaryDataList, testing::Each(testing::Field(&MercenaryData::Piece, 9999)));
}

// The same length of name takes the same shape, the amount under the name, and neighbours keep apart.
TEST_F(DrawTest, TheTilesOfATenDrawLabelTheirPiecesAlike) {
    StartVeteran({{"MercenaryPoint", 1e9}});
    Open(ChestKind::Mercenary, true);
    game.Click("PointGetComponent/GetB");
    game.Wait(6);
    ASSERT_EQ(TileCount(), 10);

    engine::FontSet fonts(game.Game().Fonts());
    std::map<std::size_t, float> sizeOfLength;
    // The left and right edges of the captions, grouped by the top edge of their row.
    std::map<long, std::vector<std::pair<long, long>>> spansOfRow;
    for (const Json& widget : game.Tree()) {
        if (!widget["path"].get<std::string>().ends_with("/CountTxt")) continue;
        const Text& caption = *game.Find(widget["path"].get<std::string>()).Get<Text>();
        const ShapedText shaped = ShapeText(fonts, caption.Get(), caption.style, caption.node().Size());
        std::set<float> lines;
        for (const auto& letter : shaped.letters) lines.insert(letter.pen.y);
        // Two different pen heights mean two lines of text.
        EXPECT_EQ(lines.size(), 2u) << caption.Get();
        // The last letter belongs to the amount and must stand at the smallest height, which is
        // the lower line.
        EXPECT_EQ(shaped.letters.back().pen.y, *lines.begin()) << caption.Get();

        const std::size_t length = shaped.letters.size();
        // The first caption of a given length records its size; try_emplace keeps that entry, so
        // later captions of the same length are compared with it.
        EXPECT_EQ(sizeOfLength.try_emplace(length, shaped.size).first->second, shaped.size) << caption.Get();
        const Json& rect = widget["rect"];
        // The rectangle holds left, top, width and height: a left of 100 and a width of 80 become
        // the span 100 to 180.
        spansOfRow[rect[1]].emplace_back(rect[0], rect[0].get<long>() + rect[2].get<long>());
    }
    for (auto& [top, spans] : spansOfRow) {
        // Sorting by the left edge makes entries next to each other neighbours on screen. After a
        // span that ends at 180, the next may begin at 228 at the earliest.
        std::ranges::sort(spans);
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_GE(spans[i].first - spans[i - 1].second, 48) << top;
    }
}

}  // namespace
