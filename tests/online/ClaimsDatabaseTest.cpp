#include <gmock/gmock.h>

#include <SQLiteCpp/Database.h>

#include "base/TempFolder.h"
#include "online/service/Database.h"

namespace online {
namespace {

// The games of before confirmations paid these grants and forgot them, and one may still hold a grant open.
TEST(ClaimsDatabaseTest, GrantsFromBeforeConfirmationsAreNotListedAndStillAnswered) {
    const tests::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "Service.db";
    std::string uid;
    {
        Database service(file);
        service.SendMail("u", "선물", {"CashFree", "30"});
        uid = service.ListMail("u", 1).at(0).uid;
        ASSERT_TRUE(service.UseMail("u", uid, "old"));
    }
    SQLite::Database(file.string(), SQLite::OPEN_READWRITE).exec("ALTER TABLE claims DROP COLUMN confirmed");

    Database service(file);
    EXPECT_TRUE(service.UnconfirmedClaims("u", 10).empty());
    EXPECT_EQ(service.UseMail("u", uid, "old").value_or(Reward{}).count, "30");
    service.ConfirmClaims("u", {"old"});
    EXPECT_FALSE(service.UseMail("u", uid, "old"));
}

}  // namespace
}  // namespace online
