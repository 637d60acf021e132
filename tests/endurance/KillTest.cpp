#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "drive/Prepare.h"
#include "frame/PlayNanooManager.h"
#include "online/service/Database.h"
#include "screens/menus/OptionP.h"
#include "support/GameTest.h"
#include "support/RunLength.h"

namespace {

constexpr int kStartCash = 1'000'000;

// What the game had shown as done, in memory that outlives its process.
struct Shown {
    std::atomic<bool> isPlaying;
    std::atomic<int> taps;
    std::atomic<int> stage;
    std::atomic<int> equipment;
    std::atomic<int> runes;
};

app::Options InFolder(const tests::TempFolder& folder, int seed) {
    return {.dataFolder = folder.Path(),
            .seed = std::uint64_t(seed),
            .startTime = base::DateTime(2027, 3, 10, 10)};
}

// Taps and buys single chests of equipment and of runes with diamonds, while mercenaries climb the stages.
[[noreturn]] void PlayUntilKilled(const app::Options& options, Shown& shown) try {
    drive::Driver game(options);
    drive::StoreVeteran(game, {{"Cash", kStartCash}});
    drive::StoreMercenaries(game, 12, 100);
    game.SignIn();
    game.Wait(4);
    const auto press = [&](std::string_view path) {
        game.Click(path);
        shown.taps = Player().TotalTapCount;
        shown.stage = Player().CurrentStage;
        shown.equipment = Play().EquipDic.size();
        shown.runes = Play().RuneDic.size();
    };
    for (shown.isPlaying = true;;) {
        for (const char* tab : {"HeroP/OnClickEquipB", "HeroP/OnClickRuneInventoryB"}) {
            for (int i = 0; i < 10; ++i) press("TouchScreenButton");
            for (const char* path : {"HeroB", tab, "CashGetComponent/GetB"}) press(path);
            game.WaitUntil([&] { return drive::IsClickable(game.Find("BossRewardUi/OkB")); }, 5,
                           "the reward");
            press("BossRewardUi/OkB");
            press("HeroP/OnClickXUiObj");
        }
    }
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    _exit(1);
}

TEST(KillTest, SaveHoldsEveryExchangeWholeAndAllThatWasShown) {
    void* memory = mmap(nullptr, sizeof(Shown), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    base::Random random(1);
    for (int round = 1; round <= tests::RunLength("DRAVIK_KILLS", 15) && !HasFailure(); ++round) {
        const tests::TempFolder folder;
        Shown& shown = *new (memory) Shown{};
        const pid_t child = fork();
        if (child == 0) PlayUntilKilled(InFolder(folder, round), shown);
        while (!shown.isPlaying) {
            ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 100'000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        drive::Driver game(InFolder(folder, round));
        game.SignIn();
        EXPECT_EQ(game.Game().GetHost().saveFile.recovery(), storage::Recovery::None);
        const int equipment = Play().EquipDic.size();
        const int runes = Play().RuneDic.size();
        EXPECT_EQ(kStartCash - Player().Cash, equipment * Dravik_ChestBox::AtKey("Equip_Cash_Gacha").Price +
                                                  runes * Dravik_ChestBox::AtKey("Rune_Cash_Gacha").Price);
        EXPECT_GE(equipment, shown.equipment);
        EXPECT_GE(runes, shown.runes);
        EXPECT_GE(Player().TotalTapCount, shown.taps);
        EXPECT_GE(Player().HighestStage, shown.stage);
    }
    munmap(memory, sizeof(Shown));
}

}  // namespace

namespace {

constexpr int kMails = 40;
constexpr int kCashPerMail = 7;
constexpr int kPointsPerCoupon = 11;

// What the claims had shown as paid, in memory that outlives the process.
struct ShownPaid {
    std::atomic<bool> isPlaying;
    std::atomic<int> cash;
    std::atomic<int> points;
};

online::Database ServiceOf(const tests::TempFolder& folder) {
    return online::Database(folder.Path() / "Service.db");
}

std::string Coupon(int number) {
    return fmt::format("GIFT{}", number);
}

// Takes the mail one by one, and uses one coupon after each.
[[noreturn]] void ClaimUntilKilled(const app::Options& options, ShownPaid& shown) try {
    drive::Driver game(options);
    game.SignIn();
    const auto take = [&](std::string_view opener, std::string_view button, std::string_view closer) {
        game.Click(opener);
        game.WaitUntil([&] { return drive::IsClickable(game.Find(button)); }, 5, button);
        game.Click(button);
        game.WaitUntil([&] { return drive::IsClickable(game.Find("BossRewardUi/OkB")); }, 5, "the reward");
        shown.cash = Player().Cash;
        shown.points = Player().EquipPoint;
        game.Click("BossRewardUi/OkB");
        game.Click(closer);
    };
    shown.isPlaying = true;
    for (int number = 1; number <= kMails; ++number) {
        take("PostB", "PostUi#1/GetB", "Close_Button");
        Ui().optionP->CouponField->SetText(Coupon(number));
        take("OptionB", "GetCouponItemB", "OnClickOffOptionP");
    }
    for (;;) game.Step();
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    _exit(1);
}

TEST(KillTest, AClaimIsPaidExactlyOnceWhereverTheGameIsKilled) {
    void* memory =
        mmap(nullptr, sizeof(ShownPaid), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    base::Random random(2);
    for (int round = 1; round <= tests::RunLength("DRAVIK_KILLS", 15) && !HasFailure(); ++round) {
        const tests::TempFolder folder;
        std::string user;
        {
            drive::Driver game(InFolder(folder, round));
            drive::StoreVeteran(game, {{"Cash", 0}, {"EquipPoint", 0}});
            game.SignIn();
            user = PlayNanooManager::Instance().UserId;
        }
        for (int number = 1; number <= kMails; ++number) {
            ServiceOf(folder).SendMail(user, "선물", {"CashFree", std::to_string(kCashPerMail)});
            ServiceOf(folder).AddCoupon(Coupon(number), {"EquipPoint", std::to_string(kPointsPerCoupon)});
        }
        ShownPaid& shown = *new (memory) ShownPaid{};
        const pid_t child = fork();
        if (child == 0) ClaimUntilKilled(InFolder(folder, round), shown);
        while (!shown.isPlaying) {
            ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The 80 claims take some 80 ms; the kill falls among them.
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 60'000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // The start sends what was out when the game died.
        drive::Driver game(InFolder(folder, round));
        game.SignIn();
        game.Wait(1);
        online::Database service = ServiceOf(folder);
        const int mailsUsed = kMails - static_cast<int>(service.ListMail(user, kMails).size());
        int couponsUsed = 0;
        for (int number = 1; number <= kMails; ++number)
            couponsUsed += !service.UseCoupon(user, Coupon(number));
        EXPECT_EQ(Player().Cash, mailsUsed * kCashPerMail);
        EXPECT_EQ(Player().EquipPoint, couponsUsed * kPointsPerCoupon);
        EXPECT_GE(Player().Cash, shown.cash);
        EXPECT_GE(Player().EquipPoint, shown.points);
        EXPECT_TRUE(game.Saved("PendingClaims").empty());
    }
    munmap(memory, sizeof(ShownPaid));
}

}  // namespace
