#include "frame/PlayNanooManager.h"
#include "online/service/Database.h"
#include "support/GameTest.h"
#include "support/WriteLock.h"

namespace {

// A mail and a coupon, each used at one of the moments at which the game can lose the answer.
class ClaimTest : public GameTest {
protected:
    void SetUp() override { StartVeteran({{"Cash", 0}, {"EquipPoint", 0}}); }

    online::Database Operator() const { return online::Database(folder.Path() / "Service.db"); }
    std::string User() const { return PlayNanooManager::Instance().UserId; }
};

// What happens between the press, which goes out a second later, and the checks.
struct Moment {
    const char* name;
    const char* script;
    // The service takes the claim before the game is killed.
    bool isGranted = false;
    // Played first, while another process holds the service's database, so that the use is answered 503.
    const char* whileBusy = nullptr;
};

TEST_F(ClaimTest, AUseIsPaidExactlyOnceWhateverBecomesOfItsAnswer) {
    const Moment moments[] = {
        {"killed while out", "restart\nsignin"},
        {"closed while out", "close\nrestart\nsignin"},
        {"granted, then killed", "restart\nsignin", true},
        {"granted, then closed", "close\nrestart\nsignin", true},
        {"no answer, then a start", "outage on\nwait 1.5\noutage off\nrestart\nsignin"},
        {"no answer, and played on", "outage on\nwait 1.5\noutage off\nwait 12"},
        {"answered", "wait 1.5"},
        {"the database busy, and played on", "wait 12", false, "wait 1.5"},
    };
    int round = 0;
    for (const Moment& moment : moments) {
        for (const bool isMail : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {}", moment.name, isMail ? "mail" : "coupon"));
            const std::string coupon = fmt::format("GIFT{}", ++round);
            if (isMail) Operator().SendMail(User(), "선물", {"CashFree", "30"});
            if (!isMail) Operator().AddCoupon(coupon, {"EquipPoint", "500"});
            const char* balance = isMail ? "Cash" : "EquipPoint";
            const double before = game.Saved("PlayerData")[balance];
            Run(isMail ? "click PostB\nuntil PostUi\nlatency 1\nclick PostUi/GetB\nlatency 0"
                       : "click OptionB\ntype CouponField " + coupon +
                             "\nlatency 1\nclick GetCouponItemB\nlatency 0");

            const Json claims = game.Saved("PendingClaims");
            ASSERT_EQ(claims.size(), 1u);
            if (moment.isGranted) {
                const std::string claim = claims[0]["claim"], target = claims[0]["target"];
                ASSERT_TRUE(isMail ? Operator().UseMail(User(), target, claim)
                                   : Operator().UseCoupon(User(), target, claim));
            }
            if (moment.whileBusy) {
                const tests::WriteLock busy(folder.Path() / "Service.db");
                Run(moment.whileBusy);
                // The 503 asked for a pause of a second, which the game keeps in real time.
                std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            }
            Run(moment.script);
            Run("wait 1.5\nrestart\nsignin\nwait 1.5");

            EXPECT_EQ(game.Saved("PlayerData")[balance], before + (isMail ? 30 : 500));
            EXPECT_EQ(game.Saved("PendingClaims"), Json::array());
            EXPECT_TRUE(isMail ? Operator().ListMail(User(), 10).empty()
                               : !Operator().UseCoupon(User(), coupon));
            if (HasFailure()) return;
        }
    }
}

// What the game had done with a mail's claim when it stopped: the service granted it and the answer was
// lost, or the game paid it and the service was not told. A start then finds lists of claims damaged.
TEST_F(ClaimTest, ADamagedClaimListIsSetAsideToldAndNoGrantIsLostOrPaidTwice) {
    const struct {
        const char* name;
        bool isPaid;
        std::vector<const char*> damaged;
        const char* told;
        bool isPaidAfter;
    } cases[] = {
        {"granted, open list damaged", false, {"PendingClaims"}, "서버의 기록으로: 받는 중인 보상", true},
        {"granted, paid list damaged", false, {"PaidClaims"}, "서버의 기록으로: 받은 보상 기록", true},
        {"paid, open list damaged", true, {"PendingClaims"}, "서버의 기록으로: 받는 중인 보상", true},
        {"paid, paid list damaged", true, {"PaidClaims"}, "서버의 기록으로: 받은 보상 기록", true},
        {"paid, record of losses damaged", true, {"LostClaimLists"}, "서버의 기록으로: 보상 확인 기록", true},
        // Nothing tells whether it was paid, so it is not.
        {"granted, both damaged", false, {"PendingClaims", "PaidClaims"}, "우편·쿠폰 보상 1개를", false},
        {"paid, both damaged", true, {"PendingClaims", "PaidClaims"}, "우편·쿠폰 보상 1개를", true},
    };
    for (const auto& [name, isPaid, damaged, told, isPaidAfter] : cases) {
        SCOPED_TRACE(name);
        Operator().SendMail(User(), "선물", {"CashFree", "30"});
        const float before = game.Saved("PlayerData")["Cash"];
        // The confirmation of a paid claim is held back until the restart drops it.
        Run(fmt::format("click PostB\nuntil PostUi\nlatency 1\nclick PostUi/GetB\nlatency {}",
                        isPaid ? 5 : 0));
        if (isPaid) {
            Run("wait 1.5");
            ASSERT_EQ(game.Saved("PaidClaims").size(), 1u);
        } else {
            const Json claim = game.Saved("PendingClaims").at(0);
            ASSERT_TRUE(Operator().UseMail(User(), claim["target"], claim["claim"]));
        }
        Run("restart");
        for (const char* key : damaged) game.Store(key, {{"damaged", true}});
        Run(fmt::format("signin\nlatency 0\nwait 1\nexpect AnnounceTxt {}\nclick CheckB\nwait 1.5", told));

        EXPECT_EQ(Player().Cash, before + (isPaidAfter ? 30 : 0));
        EXPECT_TRUE(std::filesystem::exists(game.Game().GetHost().saveFile.KeptFile()));
        for (const char* key : {"PendingClaims", "PaidClaims", "LostClaimLists"}) {
            EXPECT_EQ(game.Saved(key), Json::array()) << key;
        }
        EXPECT_TRUE(Operator().UnconfirmedClaims(User(), 10).empty());
        Run("restart\nsignin\nwait 1.5\nabsent AnnounceBoxUi");
        EXPECT_EQ(Player().Cash, before + (isPaidAfter ? 30 : 0));
        if (HasFailure()) return;
    }
}

}  // namespace

namespace {

// A start that goes back to the copy of an earlier start holds the lists of then, which lack a claim made
// since: what that claim paid went with the state given up, and it is paid again.
TEST_F(ClaimTest, AGrantMadeSinceTheCopyIsPaidWhenAStartGoesBackToIt) {
    Operator().SendMail(User(), "선물", {"CashFree", "30"});
    Run("click PostB\nuntil PostUi\nlatency 1\nclick PostUi/GetB\nlatency 0");
    const Json claim = game.Saved("PendingClaims").at(0);
    ASSERT_TRUE(Operator().UseMail(User(), claim["target"], claim["claim"]));
    Run("restart");
    // Behind the copy in what only grows, so the start takes the copy.
    Json player = game.Saved("PlayerData");
    player["TotalTapCount"] = -1;
    game.Store("PlayerData", player);
    Run("signin\nwait 1.5");

    EXPECT_EQ(game.Game().GetHost().saveFile.recovery(), storage::Recovery::FromCopy);
    EXPECT_EQ(Player().Cash, 30);
    EXPECT_EQ(game.Saved("PendingClaims"), Json::array());
    EXPECT_TRUE(Operator().UnconfirmedClaims(User(), 10).empty());
}

// More paid claims than one confirmation may carry go out in turns, each within the service's bound.
TEST_F(ClaimTest, ManyPaidClaimsAreAllConfirmed) {
    Json paid = Json::array();
    for (int i = 0; i < 250; ++i) {
        const std::string claim = fmt::format("paid-{}", i), coupon = fmt::format("MANY{}", i);
        ASSERT_TRUE(Operator().AddCoupon(coupon, {"EquipPoint", "1"}));
        ASSERT_TRUE(Operator().UseCoupon(User(), coupon, claim));
        paid.push_back(claim);
    }
    Run("restart");
    game.Store("PaidClaims", paid);
    Run("signin\nwait 80");

    EXPECT_EQ(game.Saved("PaidClaims"), Json::array());
    EXPECT_TRUE(Operator().UnconfirmedClaims(User(), 300).empty());
}

}  // namespace
