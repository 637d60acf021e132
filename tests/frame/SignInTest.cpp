/*
 * Plays the sign-in from the title through the agreement and the loading to the Play scene, also
 * with the service cut off on the way. The tests steer the game with short text commands and then
 * read its singletons. Scene changes take game time, so each check of the Play scene follows a
 * wait for it.
 */
#include "engine/audio/Mixer.h"
#include "frame/PlayNanooManager.h"
#include "frame/SoundManager.h"
#include "online/Identity.h"
#include "support/GameTest.h"

namespace {

class SignInTest : public GameTest {
protected:
    using GameTest::GameTest;

    static std::string Nickname() { return PlayNanooManager::instance->NickName; }
    static bool TitleMusicPlays() {
        return SoundManager::instance->SoundDic.at("main_loading_bgm").audioSource->IsPlaying();
    }

    void WaitForScene(const std::string& name) {
        game.WaitUntil([&] { return Engine::Current().SceneName() == name; }, 10, name);
    }
};

TEST_F(SignInTest, ANewPlayerAgreesOnceAndKeepsTheNickname) {
    Run("expect VersionTxt 1.0.0\nclick GoogleLoginB\nuntil AgreementP 이용약관\nclick AgreeB");
    WaitForScene("Loading");
    Run("until AnnounceTxt 이제 모험을 즐기세요\nexpect LoadingperTxt 100%");
    WaitForScene("Play");
    EXPECT_TRUE(TitleMusicPlays());
    // The name is copied because the restart below begins a new session, whose name is compared
    // with this one.
    const std::string nickname = Nickname();
    // MatchesRegex must match the whole text: User012345678 passes, a tenth digit fails.
    EXPECT_THAT(nickname, testing::MatchesRegex("User[0-9]{9}"));

    // AgreeB is not pressed this time, so a second request to agree would keep the game from Play
    // until the wait fails.
    Run("restart\nclick GoogleLoginB");
    WaitForScene("Play");
    EXPECT_EQ(Nickname(), nickname);
}

TEST_F(SignInTest, AnOutageAtAnyStepIsReportedAndNeverMakesThePlayerNew) {
    game.SignIn();
    const std::string nickname = Nickname();
    game.Restart();

    const online::Identity& identity = game.Game().GetHost().services.GetIdentity();
    // The latency holds the steps apart, so the outage can begin while the chosen one is the
    // latest reached. Each round closes the message and ends the outage, which leaves the title
    // ready for the next press.
    const auto failOnce = [&](const std::function<bool()>& hasReachedStep) {
        Run("latency 0.2\nclick GoogleLoginB");
        game.WaitUntil(hasReachedStep, 5, "the step");
        Run("outage on\nuntil AnnounceTxt 로그인에 실패\nabsent AgreementP\nclick CheckB\noutage off");
    };
    failOnce([] { return true; });
    failOnce([&] { return identity.IsAuthenticated(); });
    failOnce([&] { return !identity.CurrentUserId().empty(); });

    game.SignIn();
    EXPECT_EQ(Nickname(), nickname);
}

TEST_F(SignInTest, TheAgreeButtonWaitsForItsAnswer) {
    Run("click GoogleLoginB\nuntil AgreementP\noutage on\nlatency 1\nclick AgreeB");
    // The answer is still a second away, so the button must refuse this press.
    EXPECT_THROW(game.Click("AgreeB"), drive::Failure);
    Run("until AnnounceTxt 계정을 만들지 못했습니다\nclick CheckB\noutage off\nclick AgreeB");
    WaitForScene("Play");
}

struct DeveloperSignInTest : SignInTest {
    DeveloperSignInTest() : SignInTest({.isDeveloper = true}) {}
};

TEST_F(DeveloperSignInTest, UsesTheDeveloperAccount) {
    game.SignIn();
    EXPECT_EQ(PlayNanooManager::instance->UserId, game.Game().GetHost().settings.developer.userId);
}

}  // namespace
