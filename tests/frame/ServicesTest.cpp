/*
 * Checks the services that outlive a scene or reach outside it: music and effect sounds, the
 * single WorldManager and the ranking boards. Sounds are judged by the volume and play count of
 * their sources, which Source() looks up by key and which must exist, as at() throws otherwise.
 */
#include "engine/audio/Mixer.h"
#include "frame/DataManager.h"
#include "frame/PlayNanooManager.h"
#include "frame/SoundManager.h"
#include "support/GameTest.h"

namespace {

using ServicesTest = GameTest;

AudioSource& Source(const char* key) {
    return *SoundManager::instance->SoundDic.at(key).audioSource;
}

TEST_F(ServicesTest, MusicCrossFadesAtOneVolumeUnitASecond) {
    Run("store BgSoundVolume 0.8\nrestart");
    SoundManager::instance->ChangeBgm("battle_boss_bgm");
    // After 0.3 s the new track has risen to 0.3 and the old one has fallen from 0.8 to 0.5.
    game.Wait(0.3);
    EXPECT_NEAR(Source("battle_boss_bgm").Volume(), 0.3, 0.04);
    EXPECT_NEAR(Source("main_loading_bgm").Volume(), 0.5, 0.04);

    game.Wait(0.6);
    // 0.9 s is past the 0.8 s that the fade needs. Asking for the track already playing must not
    // start it again.
    SoundManager::instance->ChangeBgm("battle_boss_bgm");
    EXPECT_EQ(Source("battle_boss_bgm").Volume(), 0.8f);
    EXPECT_EQ(Source("battle_boss_bgm").PlayCount(), 1);
    EXPECT_FALSE(Source("main_loading_bgm").IsPlaying());
}

TEST_F(ServicesTest, EffectsSoundAtTheEffectVolume) {
    SoundManager::instance->EfxVolume = 0.4f;
    SoundManager::instance->PlayJobAtkSound("Pladin");
    SoundManager::instance->PlayJobAtkSound("pladin");
    EXPECT_EQ(Source("mercenary_attack_paladin_1").PlayCount(), 1);
    EXPECT_EQ(Source("mercenary_attack_paladin_1").Volume(), 0.4f);
}

TEST_F(ServicesTest, ASecondWorldRemovesItself) {
    const WorldManager* first = WorldManager::instance;
    // The handle reads as false once its node is gone, where a plain pointer would dangle.
    const Handle<Node> second = &Engine::Current().SceneRoot().AddChild("WorldManager");
    second->Add<WorldManager>();
    game.SignIn();
    EXPECT_FALSE(second);
    EXPECT_EQ(WorldManager::instance, first);
}

TEST_F(ServicesTest, TheBoardsGetTheTotalsAndAnOutageKeepsTheirLists) {
    StartVeteran({{"TotalTapCount", 1234}, {"Rebirth", 5}, {"HighestStage", 67}, {"TotalLoginDays", 8}});
    DataManager& data = *World().dataManager;
    // The second round loads during the outage, so it passes only if the lists of the first are
    // kept.
    for (const char* outage : {"outage off", "outage on"}) {
        Run(outage);
        data.LoadTotalRank();
        data.LoadMyTotalRank();
        game.Wait(0.1);
        EXPECT_EQ(data.TotalTapCountList.at(0).Score, "1234");
        EXPECT_EQ(data.RebirthList.at(0).Score, "5");
        EXPECT_EQ(data.HighestStageList.at(0).Score, "67");
        EXPECT_EQ(data.LoginDaysRankList.at(0).Score, "8");
        EXPECT_EQ(data.RebirthList.at(0).UserName, PlayNanooManager::instance->NickName);
        EXPECT_EQ(data.MyRebirthList.Ranking, "1");
    }
}

}  // namespace
