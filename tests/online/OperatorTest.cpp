#include <fmt/core.h>

#include "base/TempFolder.h"
#include "online/Player.h"
#include "support/LoopbackServer.h"

namespace online {
namespace {

using tests::OperatorCoupon;
using tests::OperatorMail;

// A count that the game's balance would not hold exactly, or that passes its cap, is refused and sends
// nothing, so that no player takes a reward that is paid wrongly or not at all.
TEST(OperatorTest, RewardsAreRefusedBeyondWhatTheGameHoldsExactly) {
    const struct {
        const char* code;
        const char* count;
        bool isSent;
    } cases[] = {
        {"Coin", "9007199254740992", true},
        {"Coin", "9007199254740993", false},
        {"CashFree", "16777216", true},
        {"CashFree", "16777217", false},
        {"CashFree", "9223372036854775806", false},
        {"EquipPoint", "2147483647", true},
        {"EquipPoint", "2147483648", false},
        {"RefreshCard", "2147483647", true},
        {"RefreshCard", "2147483648", false},
        {"RunePoint", "1", false},
    };
    const tests::TempFolder folder;
    Player player(Config(folder.Path()));
    player.Register("받는이");
    std::vector<std::string> expected;
    for (const auto& [code, count, isSent] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", code, count));
        const std::string name = fmt::format("{}{}", code, count);
        EXPECT_EQ(OperatorMail(folder.Path() / "Service.db", "받는이", code, count, name), isSent);
        EXPECT_EQ(OperatorCoupon(folder.Path() / "Service.db", name, code, count), isSent);
        EXPECT_EQ(player.Ask(&Backend::UseCoupon, name, "").Succeeded(), isSent);
        if (isSent) expected.push_back(fmt::format("{} {}", code, count));
    }
    std::vector<std::string> mail;
    for (const Dictionary& item : player.Ask(&Backend::ListMail).dictionary.List("item")) {
        mail.push_back(item.Text("item_code") + " " + item.Text("item_count"));
    }
    EXPECT_EQ(mail, expected);
}

}  // namespace
}  // namespace online
