#include <fstream>

#include "frame/PlayNanooManager.h"
#include "support/GameTest.h"
#include "support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;

// The hosted service, up before the game that signs in to it.
struct HostedService {
    tests::TempFolder serviceFolder;
    fs::path database = serviceFolder.Path() / "service.db";
    tests::LoopbackServer server{database};
};

// A player signed in to the hosted service, with a mail of 30 diamonds waiting.
class LostSecretTest : protected HostedService, public GameTest {
protected:
    LostSecretTest() : GameTest({.serviceUrl = server.Url()}) {
        // A last login ahead of the real date keeps the calendar shut.
        StartVeteran({{"Cash", 0}, {"LastLoginDt", "9000-01-01T00:00:00"}});
        account = UserId();
        EXPECT_TRUE(tests::OperatorMail(database, account, "CashFree", "30", "선물입니다"));
    }

    static std::string UserId() { return PlayNanooManager::instance->UserId; }
    fs::path Key() const { return folder.Path() / "Secret.key"; }
    void DamageKey() const { std::ofstream(Key()) << "cut sho"; }

    std::vector<fs::path> KeptKeys() const {
        std::vector<fs::path> kept;
        for (const fs::path& file : fs::directory_iterator(folder.Path())) {
            if (file.filename().string().starts_with("Secret.key.damaged-")) kept.push_back(file);
        }
        return kept;
    }

    std::string account;
};

TEST_F(LostSecretTest, ALostOrDamagedKeyBringsTheAccountBackWithItsMail) {
    for (const bool isDamaged : {false, true}) {
        SCOPED_TRACE(isDamaged ? "damaged" : "lost");
        Run("restart");
        isDamaged ? DamageKey() : static_cast<void>(fs::remove(Key()));
        Run("click GoogleLoginB\nuntil GoldTxt\nabsent AnnounceBoxUi");
        EXPECT_EQ(UserId(), account);
    }
    EXPECT_EQ(KeptKeys().size(), 1u);
    Run("restart\nsignin");
    EXPECT_EQ(UserId(), account);
    Run(R"(click PostB
           until PostUi 선물입니다
           click PostUi/GetB
           until RewardFrameUi 다이아 x30
           expect-saved PlayerData/Cash 30)");
}

TEST_F(LostSecretTest, WithNeitherKeyNorCopyThePlayerIsToldOfTheNewAccount) {
    Run("restart\nstore AccountSecret null");
    DamageKey();
    Run("click GoogleLoginB\nuntil AnnounceBoxUi 이전 온라인 계정을 찾지 못해");
    ASSERT_EQ(KeptKeys().size(), 1u);
    game.Expect("AnnounceBoxUi", KeptKeys()[0].string());
    Run("click CheckB");
    game.SignIn();
    EXPECT_NE(UserId(), account);
    Run("click PostB\nuntil Empty_Layer\nexpect-saved PlayerData/Cash 0");

    // A service that has lost the account is told as well, and the new one is then the save's.
    Run("restart\nstore AccountId \"someone else\"\nclick GoogleLoginB\nuntil AnnounceBoxUi 새 계정을 "
        "만들었습니다");
    Run("click CheckB");
    game.SignIn();
    Run("restart\nclick GoogleLoginB\nuntil GoldTxt\nabsent AnnounceBoxUi");
}

}  // namespace
