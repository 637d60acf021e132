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

}  // namespace
