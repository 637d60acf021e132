#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "battle/CalculatorSystem.h"
#include "battle/StageSystem.h"
#include "drive/Prepare.h"
#include "frame/PlayNanooManager.h"
#include "items/BossRewardUi.h"
#include "items/QuestSystem.h"
#include "items/Rebirth.h"
#include "online/service/Database.h"
#include "screens/hero/MercenaryP.h"
#include "screens/menus/LoginEventP.h"
#include "screens/menus/OptionP.h"
#include "support/ChildProcess.h"
#include "support/GameTest.h"
#include "support/RunLength.h"

namespace {

constexpr int kStartCash = 1'000'000;
constexpr int kStartPoints = 1'000'000;
const base::DateTime kStart(2027, 3, 10, 10);
constexpr int kMails = 40;
constexpr int kCashPerMail = 7;
constexpr int kPointsPerCoupon = 11;

// What the game had shown as done, in memory that outlives its process.
struct Shown {
    std::atomic<bool> isPlaying;
    std::atomic<int> taps;
    std::atomic<int> stage;
    std::atomic<int> equipment;
    std::atomic<int> runes;
    std::atomic<int> mercenaryPieces;
    std::atomic<int> artifactPieces;
    std::atomic<int> hires;
    std::atomic<int> heroLevel;
    std::atomic<int> rebirths;
    std::atomic<bool> isClaimed;
    std::atomic<int> cash;
    std::atomic<int> equipPoints;
    std::atomic<int> purchases;
    std::atomic<double> goldAtClose;
};

app::Options InFolder(const tests::TempFolder& folder, int seed) {
    return {.dataFolder = folder.Path(), .seed = std::uint64_t(seed), .startTime = kStart};
}

int Price(std::string_view chest) {
    return Dravik_ChestBox::AtKey(chest).Price;
}

int Draws(std::string_view chest) {
    return Dravik_ChestBox::AtKey(chest).ItemRepeatCount;
}

int MercenaryPieces() {
    int pieces = 0;
    for (const MercenaryData& mercenary : Play().MercenaryDataList) pieces += mercenary.Piece;
    return pieces;
}

int ArtifactPieces() {
    int pieces = 0;
    for (const ArtifactData& artifact : Play().MyArtifactDataList) pieces += artifact.Piece;
    return pieces;
}

int Hires() {
    return std::ranges::count_if(Play().MercenaryDataList, &MercenaryData::IsHired);
}

double QuestCount(int quest) {
    return Play().QuestDataList.at(quest).ProgressValue;
}

double AchievementCount(int achievement) {
    return Play().AchivementDataList.at(achievement).CurrentAchiveProgress;
}

// A draw counts toward its quests and achievements in the event that pays for it.
void ExpectCounted(deed::Deed deed, int count) {
    for (const int quest : deed::kGoals[deed].quests)
        EXPECT_EQ(QuestCount(quest), count) << "quest " << quest;
    for (const int achievement : deed::kGoals[deed].achievements)
        EXPECT_EQ(AchievementCount(achievement), count) << "achievement " << achievement;
}

// Presses the widget and notes all that the game then shows as done.
auto Presser(drive::Driver& game, Shown& shown) {
    return [&game, &shown](std::string_view path) {
        game.Click(path);
        shown.taps = Player().TotalTapCount;
        shown.stage = Player().CurrentStage;
        shown.equipment = Play().EquipDic.size();
        shown.runes = Play().RuneDic.size();
        shown.mercenaryPieces = MercenaryPieces();
        shown.artifactPieces = ArtifactPieces();
        shown.hires = Hires();
        shown.heroLevel = HeroRecord().Lv;
        shown.rebirths = Player().Rebirth;
    };
}

void TakeTheTiles(drive::Driver& game, int tiles) {
    game.WaitUntil(
        [&] {
            return drive::IsClickable(game.Find("BossRewardUi/OkB")) &&
                   Ui().bossRewardUi->RewardGrid->ChildCount() == tiles;
        },
        5, "the reward");
}

// Taps and buys single chests of equipment and of runes with diamonds, while mercenaries climb the stages.
void PlaySingleDraws(drive::Driver& game, Shown& shown) {
    drive::StoreVeteran(game, {{"Cash", kStartCash}});
    drive::StoreMercenaries(game, 12, 100);
    game.SignIn();
    game.Wait(4);
    const auto press = Presser(game, shown);
    for (shown.isPlaying = true;;) {
        for (const char* tab : {"HeroP/OnClickEquipB", "HeroP/OnClickRuneInventoryB"}) {
            for (int i = 0; i < 10; ++i) press("TouchScreenButton");
            for (const char* path : {"HeroB", tab, "CashGetComponent/GetB"}) press(path);
            TakeTheTiles(game, 1);
            press("BossRewardUi/OkB");
            press("HeroP/OnClickXUiObj");
        }
    }
}

void CheckSingleDraws(drive::Driver&, const Shown& shown) {
    const int equipment = Play().EquipDic.size();
    const int runes = Play().RuneDic.size();
    EXPECT_EQ(kStartCash - Player().Cash,
              equipment * Price("Equip_Cash_Gacha") + runes * Price("Rune_Cash_Gacha"));
    ExpectCounted(deed::kDrawEquipment, equipment);
    ExpectCounted(deed::kDrawRune, runes);
    EXPECT_GE(equipment, shown.equipment);
    EXPECT_GE(runes, shown.runes);
    EXPECT_GE(Player().TotalTapCount, shown.taps);
    EXPECT_GE(Player().HighestStage, shown.stage);
}

// The free multi-draw of mercenary pieces once, then ten-draws of mercenary pieces with points and of
// equipment and runes with diamonds, each killed at any tile.
void PlayMultiDraws(drive::Driver& game, Shown& shown) {
    drive::StoreVeteran(game, {{"Cash", kStartCash}, {"MercenaryPoint", kStartPoints}});
    game.Store("MercenaryPiece_Time_Gacha_Repeat", base::DateTime());
    game.SignIn();
    const auto press = Presser(game, shown);
    shown.isPlaying = true;
    for (const char* path : {"mercenaryB", "ThreeGetB", "FreeTimeComponent/GetB"}) press(path);
    TakeTheTiles(game, Draws("MercenaryPiece_Time_Gacha_Repeat"));
    press("BossRewardUi/OkB");
    for (;;) {
        for (const char* path : {"ThreeGetB", "PointGetComponent/GetB"}) press(path);
        TakeTheTiles(game, Draws("MercenaryPiece_Point_Gacha_Repeat"));
        press("BossRewardUi/OkB");
        press("UIPXb");
        for (const char* tab : {"HeroP/OnClickEquipB", "HeroP/OnClickRuneInventoryB"}) {
            for (const char* path : {"HeroB", tab, "ThreeGetB", "CashGetComponent/GetB"}) press(path);
            TakeTheTiles(game, Draws("Equip_Cash_Gacha_Repeat"));
            press("BossRewardUi/OkB");
            press("HeroP/OnClickXUiObj");
        }
        press("mercenaryB");
    }
}

// Every multi-draw is in the save whole with its price and its counts, or not at all.
void CheckMultiDraws(drive::Driver& game, const Shown& shown) {
    const int equipment = Play().EquipDic.size();
    const int runes = Play().RuneDic.size();
    const int pieces = MercenaryPieces();
    const int freePieces = Draws("MercenaryPiece_Time_Gacha_Repeat");
    const bool isFreeDrawn = pieces % Draws("MercenaryPiece_Point_Gacha_Repeat") != 0;
    const int paidPieces = pieces - (isFreeDrawn ? freePieces : 0);
    EXPECT_EQ(equipment % Draws("Equip_Cash_Gacha_Repeat"), 0);
    EXPECT_EQ(runes % Draws("Rune_Cash_Gacha_Repeat"), 0);
    EXPECT_EQ(paidPieces % Draws("MercenaryPiece_Point_Gacha_Repeat"), 0);
    EXPECT_EQ(kStartCash - Player().Cash,
              equipment / Draws("Equip_Cash_Gacha_Repeat") * Price("Equip_Cash_Gacha_Repeat") +
                  runes / Draws("Rune_Cash_Gacha_Repeat") * Price("Rune_Cash_Gacha_Repeat"));
    EXPECT_EQ(
        kStartPoints - Player().MercenaryPoint,
        paidPieces / Draws("MercenaryPiece_Point_Gacha_Repeat") * Price("MercenaryPiece_Point_Gacha_Repeat"));
    ExpectCounted(deed::kDrawEquipment, equipment);
    ExpectCounted(deed::kDrawRune, runes);
    ExpectCounted(deed::kDrawMercenaryPiece, pieces);
    // The free chest's wait was restarted exactly when its pieces were given.
    const std::optional<base::DateTime> freeFinish =
        base::DateTime::Parse(game.Saved("MercenaryPiece_Time_Gacha_Repeat").get<std::string>());
    EXPECT_EQ(freeFinish > kStart, isFreeDrawn);
    EXPECT_GE(equipment, shown.equipment);
    EXPECT_GE(runes, shown.runes);
    EXPECT_GE(pieces, shown.mercenaryPieces);
}

// Claims the calendar's box of the day.
void PlayCalendar(drive::Driver& game, Shown& shown) {
    drive::StoreVeteran(game, {{"LastLoginDt", "2027-03-09T10:00:00"}, {"Cash", 0}});
    game.SignIn();
    shown.isPlaying = true;
    // Long enough for a good share of the kills to come before the claim.
    game.Wait(200);
    game.Click("OnClickTodayGetB");
    shown.isClaimed = true;
    for (;;) game.Click("TouchScreenButton");
}

// The box is paid once, and until it is, the calendar offers it at every start.
void CheckCalendar(drive::Driver& game, const Shown& shown) {
    const bool isClaimed = Player().TotalLoginDays == 1;
    EXPECT_TRUE(isClaimed || !shown.isClaimed);
    EXPECT_EQ(Player().EventLoginCount, isClaimed ? 1 : 0);
    const Dravik_LoginEvent& firstDay = Dravik_LoginEvent::At(Ui().loginEventP->LoginEventNumList.at(0));
    EXPECT_EQ(Player().Cash, isClaimed ? firstDay.ProductCount : 0);
    EXPECT_EQ(game.IsShown("LoginEventP/OnClickTodayGetB"), !isClaimed);
}

// Single draws of artifact pieces with diamonds.
void PlayArtifactDraws(drive::Driver& game, Shown& shown) {
    drive::StoreVeteran(game, {{"Cash", kStartCash}});
    game.SignIn();
    const auto press = Presser(game, shown);
    press("ArtifactB");
    for (shown.isPlaying = true;;) {
        press("CashGetComponent/GetB");
        TakeTheTiles(game, 1);
        press("BossRewardUi/OkB");
    }
}

void CheckArtifactDraws(drive::Driver&, const Shown& shown) {
    const int pieces = ArtifactPieces();
    EXPECT_EQ(kStartCash - Player().Cash, pieces * Price("ArtifactPiece_Cash_Gacha"));
    ExpectCounted(deed::kDrawArtifactPiece, pieces);
    EXPECT_GE(pieces, shown.artifactPieces);
}

// Plays a while with mercenaries earning gold, closes the window, and starts again, over and over.
void PlayCloses(drive::Driver& game, Shown& shown) {
    drive::StoreVeteran(game);
    drive::StoreMercenaries(game, 12, 100);
    game.SignIn();
    const auto press = Presser(game, shown);
    base::Random random(getpid());
    for (shown.isPlaying = true;;) {
        for (int i = 0; i < 5; ++i) press("TouchScreenButton");
        // Up to some 100 ms, so that the kill may fall in the close itself.
        game.Wait(random.Range(0, 12));
        game.Close();
        shown.goldAtClose = Player().Gold;
        game.Restart();
        game.SignIn();
    }
}

// The gold of the last close stays, and so does every tap that was shown.
void CheckCloses(drive::Driver&, const Shown& shown) {
    EXPECT_GE(Player().Gold, shown.goldAtClose);
    EXPECT_GE(Player().TotalTapCount, shown.taps);
}

// Hires every mercenary whose pieces are all there, one after another.
void PlayHires(drive::Driver& game, Shown& shown) {
    Json mercenaries = Json::array();
    for (int num = 0; num < Dravik_Mercenary::CountEntities(); ++num)
        mercenaries.push_back({{"Piece", Dravik_Mercenary::At(num).MergeCount}});
    game.Store("MercenaryDataList", mercenaries);
    drive::StoreVeteran(game);
    game.SignIn();
    const auto press = Presser(game, shown);
    press("mercenaryB");
    press("NotEquipListB");
    shown.isPlaying = true;
    for (int num = 0; num < Dravik_Mercenary::CountEntities(); ++num) {
        game.Click(Ui().mercenaryP->MercenaryEntityList.at(num)->BuyB->node());
        shown.hires = Hires();
        game.Wait(0.3);
    }
    for (;;) game.Step();
}

// A mercenary is hired with all its pieces spent, or not at all.
void CheckHires(drive::Driver&, const Shown& shown) {
    for (int num = 0; num < Dravik_Mercenary::CountEntities(); ++num) {
        const MercenaryData& mercenary = Play().MercenaryDataList.at(num);
        EXPECT_EQ(mercenary.Piece, mercenary.IsHired() ? 0 : Dravik_Mercenary::At(num).MergeCount) << num;
    }
    ExpectCounted(deed::kHire, Hires());
    EXPECT_GE(Hires(), shown.hires);
}

constexpr double kStartGold = 1e15;

// Holds the hero's level button, with no mercenary or tap to earn gold meanwhile.
void PlayHeldLevels(drive::Driver& game, Shown& shown) {
    drive::StoreVeteran(game, {{"Gold", kStartGold}, {"CurrentStage", 1491}, {"HighestStage", 1491}});
    game.SignIn();
    const auto press = Presser(game, shown);
    press("HeroB");
    shown.isPlaying = true;
    // Until the gold runs short and the game says so.
    for (engine::Node& button = game.Find("OnClickUpgradeLv"); !game.IsShown("AnnounceBoxUi");) {
        game.Hold(button, 0.5);
        shown.heroLevel = HeroRecord().Lv;
    }
    for (;;) game.Step();
}

// Each level is paid once at its own price, and counted as spent.
void CheckHeldLevels(drive::Driver&, const Shown& shown) {
    const int level = HeroRecord().Lv;
    double price = 0;
    for (HeroRecord().Lv = 1; HeroRecord().Lv < level; ++HeroRecord().Lv)
        price += Calculator().HeroLvUpgradePrice();
    HeroRecord().Lv = level;
    EXPECT_EQ(kStartGold - Player().Gold, price);
    EXPECT_EQ(QuestCount(deed::kGoals[deed::kSpendGold].quests[0]), price);
    EXPECT_EQ(AchievementCount(deed::kGoals[deed::kSpend].achievements[0]), price);
    EXPECT_GE(level, shown.heroLevel);
}

// Special rebirths, one after another, each giving up a fifth of the stages.
void PlayRebirths(drive::Driver& game, Shown& shown) {
    drive::StoreVeteran(game, {{"Cash", kStartCash},
                               {"CurrentStage", StageSystem::kLastStage},
                               {"HighestStage", StageSystem::kLastStage}});
    game.SignIn();
    const auto press = Presser(game, shown);
    press("HeroB");
    for (shown.isPlaying = true;;) {
        for (const char* path : {"SpeicalRebirthUi/RebirthButton", "AnnounceBoxUi/OkB", "RebirthUi/OffB"})
            press(path);
        // Some 7 ms, so that the kill falls among the rebirths.
        game.Wait(30);
    }
}

// Each rebirth is paid once, and its stage came with it.
void CheckRebirths(drive::Driver&, const Shown& shown) {
    const int rebirths = Player().Rebirth;
    EXPECT_EQ(kStartCash - Player().Cash, rebirths * Dravik_PublicData::Float("Rebirth_Special_Cash"));
    int stage = StageSystem::kLastStage;
    for (int i = 0; i < rebirths; ++i)
        stage = RebirthStartStage(Dravik_PublicData::Float("Rebirth_Special_StartStage_Coeff"), stage);
    EXPECT_EQ(Player().HighestStage, stage);
    EXPECT_GE(rebirths, shown.rebirths);
}

// Buys diamond packs in the shop, one after another.
void PlayPurchases(drive::Driver& game, Shown& shown) {
    drive::StoreVeteran(game, {{"Cash", 0}});
    game.SignIn();
    game.Click("ShopB");
    for (shown.isPlaying = true;;) {
        game.Click("CashBoxUi#1/Btn");
        game.Click("PurchaseSheet/BuyB");
        ++shown.purchases;
        game.WaitUntil([&] { return game.IsShown("AnnounceTxt"); }, 5, "the diamonds");
        game.Click("CheckB");
    }
}

// A pack paid for is granted once, at the latest at the next start.
void CheckPurchases(drive::Driver& game, const Shown& shown) {
    game.Wait(1);
    const int diamonds = Dravik_ChargeShop::At(0).AddGoods;
    EXPECT_EQ(static_cast<int>(Player().Cash) % diamonds, 0);
    const int granted = static_cast<int>(Player().Cash) / diamonds;
    // The kill may come between the payment and the count.
    EXPECT_TRUE(granted == shown.purchases || granted == shown.purchases + 1) << granted;
    EXPECT_FALSE(std::filesystem::exists(game.Game().GetHost().dataFolder / "Purchases") &&
                 !std::filesystem::is_empty(game.Game().GetHost().dataFolder / "Purchases"));
}

online::Database Service(drive::Driver& game) {
    return online::Database(game.Game().GetHost().dataFolder / "Service.db");
}

std::string Coupon(int number) {
    return fmt::format("GIFT{}", number);
}

// Takes the mail one by one, each paying diamonds, and uses a coupon for equipment points after each.
void PlayClaims(drive::Driver& game, Shown& shown) {
    drive::StoreVeteran(game, {{"Cash", 0}, {"EquipPoint", 0}});
    game.SignIn();
    for (int number = 1; number <= kMails; ++number) {
        Service(game).SendMail(PlayNanooManager::Instance().UserId, "선물",
                               {"CashFree", std::to_string(kCashPerMail)});
        Service(game).AddCoupon(Coupon(number), {"EquipPoint", std::to_string(kPointsPerCoupon)});
    }
    const auto take = [&](std::string_view opener, std::string_view button, std::string_view closer) {
        game.Click(opener);
        game.WaitUntil([&] { return drive::IsClickable(game.Find(button)); }, 5, button);
        game.Click(button);
        TakeTheTiles(game, 1);
        shown.cash = Player().Cash;
        shown.equipPoints = Player().EquipPoint;
        game.Click("BossRewardUi/OkB");
        game.Click(closer);
    };
    // The 80 claims take some 80 ms, within the time in which the kill comes.
    shown.isPlaying = true;
    for (int number = 1; number <= kMails; ++number) {
        take("PostB", "PostUi#1/GetB", "Close_Button");
        Ui().optionP->CouponField->SetText(Coupon(number));
        take("OptionB", "GetCouponItemB", "OnClickOffOptionP");
    }
    for (;;) game.Step();
}

// What the service granted was paid once, and the start finished what was out.
void CheckClaims(drive::Driver& game, const Shown& shown) {
    game.Wait(1);
    online::Database service = Service(game);
    const std::string user = PlayNanooManager::Instance().UserId;
    const int mailsUsed = kMails - static_cast<int>(service.ListMail(user, kMails).size());
    int couponsUsed = 0;
    for (int number = 1; number <= kMails; ++number) couponsUsed += !service.UseCoupon(user, Coupon(number));
    EXPECT_EQ(Player().Cash, mailsUsed * kCashPerMail);
    EXPECT_EQ(Player().EquipPoint, couponsUsed * kPointsPerCoupon);
    EXPECT_GE(Player().Cash, shown.cash);
    EXPECT_GE(Player().EquipPoint, shown.equipPoints);
    EXPECT_TRUE(game.Saved("PendingClaims").empty());
    EXPECT_TRUE(game.Saved("PaidClaims").empty());
    EXPECT_TRUE(service.UnconfirmedClaims(user, kMails).empty());
}

struct Moment {
    const char* name;
    void (*play)(drive::Driver&, Shown&);
    void (*check)(drive::Driver&, const Shown&);
    // A key that is found damaged at the start after the kill.
    const char* damaged = nullptr;
};

constexpr Moment kMoments[] = {
    {"single draws", PlaySingleDraws, CheckSingleDraws},
    {"multi-draws", PlayMultiDraws, CheckMultiDraws},
    {"the calendar", PlayCalendar, CheckCalendar},
    {"mail and coupons", PlayClaims, CheckClaims},
    {"artifact draws", PlayArtifactDraws, CheckArtifactDraws},
    {"closes", PlayCloses, CheckCloses},
    {"hires", PlayHires, CheckHires},
    {"held level-ups", PlayHeldLevels, CheckHeldLevels},
    {"rebirths", PlayRebirths, CheckRebirths},
    {"store purchases", PlayPurchases, CheckPurchases},
    {"mail and coupons, then a damaged list of open claims", PlayClaims, CheckClaims, "PendingClaims"},
    {"mail and coupons, then a damaged list of paid claims", PlayClaims, CheckClaims, "PaidClaims"},
};

[[noreturn]] void PlayUntilKilled(const app::Options& options, const Moment& moment, Shown& shown) try {
    drive::Driver game(options);
    moment.play(game, shown);
    _exit(2);
} catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", moment.name, error.what());
    _exit(1);
}

TEST(KillTest, SaveHoldsEveryExchangeWholeAndAllThatWasShown) {
    void* memory = mmap(nullptr, sizeof(Shown), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    base::Random random(1);
    for (int round = 1; round <= tests::RunLength("DRAVIK_KILLS", 15) && !HasFailure(); ++round) {
        const Moment& moment = kMoments[round % std::size(kMoments)];
        SCOPED_TRACE(fmt::format("round {}, {}", round, moment.name));
        const tests::TempFolder folder;
        Shown& shown = *new (memory) Shown{};
        const pid_t child = fork();
        if (child == 0) PlayUntilKilled(InFolder(folder, round), moment, shown);
        ASSERT_TRUE(tests::AwaitChild(child, [&] { return shown.isPlaying.load(); }))
            << "the game did not start playing";
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 100'000)));
        kill(child, SIGKILL);
        const int status = tests::AwaitExit(child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        drive::Driver game(InFolder(folder, round));
        if (moment.damaged) game.Store(moment.damaged, {{"damaged", true}});
        game.SignIn();
        EXPECT_EQ(game.Game().GetHost().saveFile.recovery(), storage::Recovery::None);
        EXPECT_FALSE(game.Game().GetHost().saveFile.IsLogDamaged());
        moment.check(game, shown);
    }
    munmap(memory, sizeof(Shown));
}

}  // namespace
