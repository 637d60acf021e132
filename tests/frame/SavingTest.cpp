/*
 * Writes prepared or damaged values into the save, starts the game on them and checks what it
 * makes of them. A value goes in by key through game.Store before the sign-in, which loads and
 * repairs it; the outcome is then read from the live records, from the file, or from both through
 * ExpectState. Later tests cover the good copy of the last start, a full disk, closing, and the
 * uploads before quitting. The order of restart, store and sign-in matters: a value stored after
 * the sign-in would miss the load under test.
 */
#include "frame/DataManager.h"
#include "frame/PlayNanooManager.h"
#include "frame/SavedState.h"
#include "frame/SoundManager.h"
#include "online/Backend.h"
#include "support/FullDisk.h"
#include "support/GameTest.h"

namespace {

class SavingTest : public GameTest {
protected:
    // Splits the object at its top level: each member becomes the value of the save key of that
    // name, so a misspelt name would not reach the record it is meant for.
    void StoreAll(const Json& save) {
        for (const auto& [key, value] : save.items()) game.Store(key, value);
    }

    // Each value given, however deep, must be in the live state and in the file.
    void ExpectState(const Json& expected) {
        // Both documents are built from every key, by casting 0 to kKeyCount - 1 to SaveKey, so
        // the enumerators must run from 0 without gaps.
        Json live, stored;
        for (int i = 0; i < saved::kKeyCount; ++i) {
            const std::string name(saved::NameOf(static_cast<SaveKey>(i)));
            live[name] = saved::Capture(static_cast<SaveKey>(i));
            stored[name] = game.Saved(name);
        }
        // Flattening turns {"HeroData": {"Lv": 42}} into "/HeroData/Lv": 42, so fields that the
        // expectation leaves out are not compared, and surplus records go unnoticed; tests that
        // care check sizes themselves. The result needs a name because items() refers to it
        // throughout the loop.
        const Json leaves = expected.flatten();
        for (const auto& [path, value] : leaves.items()) {
            // A path that is absent reads as null, so it fails against an expected value instead
            // of throwing.
            EXPECT_EQ(live.value(Json::json_pointer(path), Json()), value) << path;
            EXPECT_EQ(stored.value(Json::json_pointer(path), Json()), value) << "stored " << path;
        }
    }

    // A frame passes after the save, so the caller can look at once for what it brought about,
    // such as the notice of a failed write.
    void SaveCash(float cash) {
        Player().Cash = cash;
        Save({SaveKey::PlayerData});
        game.Step();
    }
};

TEST_F(SavingTest, APreparedSaveComesBackWholeAfterARestart) {
    const Json save = Json::parse(R"({
        "NextVersion": 0.56, "BgSoundVolume": 0.3, "EfxSoundVolume": 0.7,
        "PlayerData": {"TutorialProgress": 71, "Gold": 1.5e40, "Cash": 250, "CurrentStage": 437, "HighestStage": 440,
            "TotalHighestStage": 512, "Rebirth": 3, "RunePoint": 12.5, "LastLoginDt": "2027-03-10T09:30:00"},
        "HeroData": {"Lv": 42, "MyPet": 1, "MyWeapon": 0, "MyWeaponListIndex": 1, "MyRune": 2, "MyruneListIndex": 0},
        "SiegeWeaponData": {"Lv": 7},
        "EquipDataList": [{"Num": 0, "Lv": 2, "isEquip": 1}, {"Num": 0, "Lv": 9, "WeaponName": "검", "isEquip": 0}],
        "RuneDataList": [{"idNum": 2, "Lv": 3, "isEquip": 0}],
        "EquipDic": {"a": {"Num": 0, "Lv": 4, "grade": 2, "isEquip": 0}, "b": {"Num": 0, "Lv": 1, "isEquip": 1}},
        "RuneDic": {"c": {"idNum": 1, "Lv": 5, "classType": 1, "isEquip": 0}},
        "MercenaryDataList": [{"Lv": 3, "isBuy": 0, "isEquip": 0, "WeaponKey": "a", "RuneKey": "c"}, {"Piece": 6}],
        "PetDataList": [{"Piece": 2}, {"PetLv": 4, "isBuy": 1, "isEquip": 1}],
        "ArtifactDataList": [{"Lv": 6, "Piece": 1, "isGet": 1}],
        "BuffCardDataList": [{"BuffCardNum": 1, "Lv": 2, "isEquip": 1}],
        "SkillList": [{"SkillLv": 2, "isActive": 0}],
        "QuestDataList": [{"ProgressValue": 300, "isFinish": 1}],
        "AchiveDataList": [{"CurrentSuccessValue": 900, "CurrentAchiveProgress": 17}]
    })");
    StoreAll(save);
    // The second sign-in reads what the game itself wrote at the close, so a field lost in either
    // loading or storing shows up.
    Run("signin\nclose\nrestart 60\nsignin");
    ExpectState(save);

    // The save holds two mercenaries and one quest; the lists are filled up to one record per
    // table row, and the added mercenaries are not hired.
    ASSERT_EQ(std::ssize(Play().MercenaryDataList), Dravik_Mercenary::CountEntities());
    EXPECT_FALSE(Play().MercenaryDataList[1].IsHired());
    EXPECT_FALSE(Play().MercenaryDataList.back().IsHired());
    EXPECT_EQ(std::ssize(Play().QuestDataList), Dravik_Quest::CountEntities());
}

TEST_F(SavingTest, ValuesOutOfRangeAreBroughtBackIn) {
    StoreAll(Json::parse(R"({
        "BgSoundVolume": 9, "HeroData": {"Lv": 1e300}, "SiegeWeaponData": {"Lv": -4},
        "MercenaryDataList": [{"MercenaryNum": 99, "Lv": 0, "Piece": -1, "isBuy": 7, "isEquip": 0}],
        "EquipDic": {"a": {"Num": 0, "Lv": -1, "itemType": 9, "grade": -2}},
        "SkillList": [{"SkillLv": -3, "isActive": 5}], "BuffCardDataList": [{"BuffCardNum": 9999}]
    })"));
    // Far more records than there are pets; the surplus must be cut off to match the table.
    game.Store("PetDataList", Json(std::vector(500, Json::object())));
    StartVeteran({{"CurrentStage", -7},
                  {"HighestStage", 99999},
                  {"VipLv", 999},
                  {"Gold", -5},
                  {"Cash", 1e300},
                  {"PetPoint", nullptr}});

    // Numbers go to the nearest end of their range, such as stage -7 to 1 and volume 9 to 1, while
    // an unknown choice such as itemType 9 falls back to a default. The mercenary whose isBuy was
    // 7 also loses its isEquip of 0.
    ExpectState(Json::parse(R"({
        "PlayerData": {"CurrentStage": 1, "HighestStage": 1500, "Gold": 0, "PetPoint": 0},
        "BgSoundVolume": 1, "HeroData": {"Lv": 1000}, "SiegeWeaponData": {"Lv": 0},
        "MercenaryDataList": [{"MercenaryNum": 0, "Lv": 1, "Piece": 0, "isBuy": 1, "isEquip": 1}],
        "EquipDic": {"a": {"Lv": 1, "itemType": 0, "grade": 0}}, "SkillList": [{"SkillLv": 0, "isActive": 1}]
    })"));
    // 1e300 is beyond the range of a float and would become infinity if it were merely converted.
    EXPECT_TRUE(std::isfinite(Player().Cash));
    EXPECT_EQ(Player().VipLv, Dravik_Vip::CountEntities() - 1);
    EXPECT_TRUE(Play().BuffCardDataList.empty());
    EXPECT_EQ(std::ssize(Play().petDataList), Dravik_Pet::CountEntities());
}

TEST_F(SavingTest, EveryWornItemEndsUpWithExactlyOneWearer) {
    // In equipment records isEquip 0 means worn and 1 means not worn; in pet records it is the
    // other way round. The marks here deliberately contradict the references from the hero and the
    // mercenaries.
    StoreAll(Json::parse(R"({
        "HeroData": {"MyWeapon": 5, "MyWeaponListIndex": 1, "MyHelmet": 0, "MyHelmetListIndex": 2, "MyRune": 0,
            "MyruneListIndex": 8, "MyPet": 400},
        "EquipDataList": [{"Num": 9999}, {"Num": 0, "isEquip": 1}, {"Num": 0, "isEquip": 0}],
        "PetDataList": [{"isBuy": 1, "isEquip": 1}],
        "EquipDic": {"shared": {"Num": 0, "isEquip": 1}, "orphan": {"Num": 0, "isEquip": 0}, "gone": {"Num": -1}},
        "MercenaryDataList": [{"WeaponKey": "shared", "RuneKey": "none"}, {"WeaponKey": "shared", "ArmorKey": "gone"}]
    })"));
    StartVeteran();
    // The references win over the marks. Dropping the item with Num 9999 moves the hero's weapon
    // from index 1 to 0, and MyWeapon takes that item's Num. The first mercenary keeps "shared"
    // and the second gives it up; "orphan" has no wearer, so its mark is cleared.
    ExpectState(Json::parse(R"({
        "HeroData": {"MyWeapon": 0, "MyWeaponListIndex": 0, "MyHelmet": -1, "MyHelmetListIndex": -1, "MyRune": -1,
            "MyruneListIndex": -1, "MyPet": -1},
        "EquipDataList": [{"isEquip": 0}, {"isEquip": 1}],
        "PetDataList": [{"isEquip": 0}],
        "EquipDic": {"shared": {"isEquip": 0}, "orphan": {"isEquip": 1}},
        "MercenaryDataList": [{"WeaponKey": "shared", "RuneKey": ""}, {"WeaponKey": "", "ArmorKey": ""}]
    })"));
    // The entry "gone" must be dropped, which ExpectState cannot tell.
    EXPECT_EQ(Play().EquipDic.size(), 2u);
}

// One key that cannot be read goes back to the last good start, or to nothing, and every other key is kept.
TEST_F(SavingTest, AValueOfTheWrongShapeIsSetAsideAloneAndNamed) {
    StartVeteran({{"Cash", 100}});
    // The key, the value that spoils it, and the words by which the notice must name it. In
    // PlayerData one bad field is enough to set the whole record aside.
    const std::tuple<const char*, const char*, const char*> kDamages[] = {
        {"QuestDataList", R"({"0": 1})", "퀘스트"},
        {"PlayerData", R"({"Gold": "much"})", "지난 접속 때의 백업으로: 재화와 스테이지"},
        {"EquipDic", "[1]", "용병 장비"},
        {"SkillList", "[3]", "스킬"},
        {"BgSoundVolume", R"("loud")", "배경음 음량"},
        {"RebirthTimeDt", "5", "환생 대기 시간"},
        {"Equip_Time_Gacha", R"("soon")", "무료 상자 시간"},
    };
    // Each round saves one more than the last start had, so the two sources can be told apart: the
    // first round keeps 101, the second saves 102 but falls back to 101 because PlayerData itself
    // is damaged, and the third keeps 102.
    float cashAtLastStart = 100;
    for (const auto& [key, value, named] : kDamages) {
        SCOPED_TRACE(key);
        const float cash = cashAtLastStart + 1;
        SaveCash(cash);
        game.Restart();
        game.Store(key, Json::parse(value));
        Run(fmt::format("signin\nexpect AnnounceTxt 일부를 읽을 수 없어\nexpect AnnounceTxt {}", named));
        // The string_view makes this compare the text; two plain pointers would be compared by
        // address.
        EXPECT_EQ(Player().Cash, key == std::string_view("PlayerData") ? cashAtLastStart : cash);
        // The file as such is sound and needs no recovery; a copy of it is kept all the same.
        EXPECT_EQ(game.Game().GetHost().saveFile.recovery(), storage::Recovery::None);
        EXPECT_TRUE(std::filesystem::exists(game.Game().GetHost().saveFile.KeptFile()));
        Run("click CheckB");
        cashAtLastStart = Player().Cash;
    }
    // The damage was mended in the file too, so the next start has nothing to announce.
    Run("restart\nsignin\nabsent AnnounceBoxUi");
}

// Behind in some total and ahead in none is what a lost side file leaves; anything else is played on.
TEST_F(SavingTest, AStartGoesBackToTheCopyOnlyWhenTheSaveIsBehindItAndSaysSo) {
    const Json base = {{"TutorialProgress", 71}, {"TotalTapCount", 50}, {"Rebirth", 2}, {"Cash", 7}};
    const std::tuple<const char*, Json, bool> kFinds[] = {
        {"fewer taps", {{"TotalTapCount", 10}}, true},
        {"a new game", {{"TutorialProgress", 10}, {"TotalTapCount", 0}, {"Rebirth", 0}}, true},
        {"fewer taps and a rebirth more", {{"TotalTapCount", 10}, {"Rebirth", 3}}, false},
        {"as far, with other diamonds", Json::object(), false},
    };
    for (const auto& [name, changes, isRestored] : kFinds) {
        SCOPED_TRACE(name);
        game.Restart();
        StartVeteran(base);
        // The start has just made the good copy with Cash 7. The altered record gets 99, so Cash
        // tells which of the two was loaded, and the last case shows that Cash itself does not
        // decide.
        Json found = game.Saved("PlayerData");
        found.update(changes);
        found["Cash"] = 99;
        game.Restart();
        game.Store("PlayerData", found);
        game.SignIn();
        EXPECT_EQ(Player().Cash, isRestored ? 7 : 99);
        // Unseen has a value when the text is not on screen, hence the negation.
        EXPECT_EQ(game.Unseen("AnnounceTxt", "뒤처져 있어").has_value(), !isRestored);
        // The copy follows the start: it holds whichever record was played on.
        EXPECT_EQ(game.Game().GetHost().saveFile.LoadFromGoodCopy("PlayerData").value().at("Cash"),
                  isRestored ? 7 : 99);
    }
}

TEST_F(SavingTest, WithoutACopyOnlyTheDamagedPartStartsAfresh) {
    Run("store HeroData {\"Lv\": 9}\nstore QuestDataList 3\nsignin\nexpect AnnounceTxt 처음 상태로: 퀘스트");
    EXPECT_EQ(HeroRecord().Lv, 9);
    // PlayerData was never stored, so it has the progress of a new game.
    EXPECT_EQ(Player().TutorialProgress, 10);
}

TEST_F(SavingTest, AFailedWriteIsToldOnceAndMadeUpFor) {
    StartVeteran();
    bool wasTold = false, wasToldAgain = false;
    {
        // The disk is full until the end of this block; the findings are kept in variables and
        // checked after it.
        const FullDisk fullDisk;
        SaveCash(5);
        wasTold = game.IsShown("AnnounceBoxUi");
        game.Execute("click CheckB");
        SaveCash(6);
        wasToldAgain = game.IsShown("AnnounceBoxUi");
    }
    EXPECT_TRUE(wasTold);
    EXPECT_FALSE(wasToldAgain);
    // Time for the game to write again by itself; the file must then hold the latest value, 6, not
    // the 5 that failed first.
    game.Wait(2);
    Run("restart\nexpect-saved PlayerData/Cash 6");
}

TEST_F(SavingTest, ClosingStoresThePlayerAndTheVolumesButNotOnTheTitle) {
    StartVeteran();
    // Set without a call to Save, so the close alone must store it. The second close happens on
    // the title and must leave the stored 77 alone.
    Player().Gold = 77;
    SoundManager::instance->EfxVolume = 0.25f;
    Run("close\nrestart\nclose\nrestart\nexpect-saved PlayerData/Gold 77");
    EXPECT_EQ(SoundManager::instance->EfxVolume, 0.25f);
}

TEST_F(SavingTest, QuittingWaitsForTheUploadsButNotForLong) {
    StartVeteran({{"Cash", 31}});
    // The wait is as long as the uploads take, up to 3 s: a latency of 1 s gives 1 s, one of 10 s
    // gives 3 s.
    for (const auto& [latency, expectedWait] : {std::pair{1.0, 1.0}, {10.0, 3.0}}) {
        Host& host = game.Game().GetHost();
        // The first round leaves the flag up, and the second would otherwise end at once.
        host.wantsToQuit = false;
        host.services.SetLatency(latency);
        const double start = Engine::Current().Time();
        World().dataManager->SaveAllToNaNoo();
        game.WaitUntil([&] { return host.wantsToQuit; }, 5, "the quit");
        EXPECT_NEAR(Engine::Current().Time() - start, expectedWait, 0.1);
    }

    Run("restart\nsignin");
    std::string copy;
    PlayNanooManager::instance->AsPlayer().StorageLoad(
        PlayNanooManager::instance->UserId + "PlayerData",
        [&](const online::Answer& answer) { copy = answer.dictionary.Text("value"); });
    // The answer arrives through the callback while frames run; without it, copy stays empty and
    // the parse throws.
    game.Wait(0.1);
    EXPECT_EQ(Json::parse(copy)["Cash"], 31);
}

}  // namespace
