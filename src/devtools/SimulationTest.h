#pragma once

#include "frame/Fwd.h"

struct TestArtifactClass {
    int ArtifactNum = 0;
    int ArtifactLv = 0;
};

struct TestSkillClass {
    int SkillNum = 0;
    int SkillLv = 0;
};

// The designers' balance panel: it taps by itself, grants goods, items and levels, and shows what the
// formulas give. It exists only with --dev.
class SimulationTest final : public Component {
public:
    // Within the data folder.
    static constexpr const char* kSaveFolder = "DeveloperSave";

    void Awake() override { StartRoutine(TapAutomatically()); }

    void AutoClick() { isAuto = !isAuto; }
    void OnclickDebug();

    void OnClickGetAllGoods();
    void OnClickAllMercenaryGet();
    void OnClickGetAllEquip();
    void OnClickGetAllRune();
    void OnClickHeroLvUp();
    void OnClickLvUpHero();

    void OnClickAllCalculateB();
    // Applies the settings below, leaving out rows that do not exist and keeping levels within their caps.
    void MercenaryCalB();

    // Every row is as likely as any other in these draws.
    void ArtifactRulletB();
    void MercenaryRulletB();
    void EquipmentRulletB();
    void RuneRulletB();
    void BuffCardRulletB();

    // Holds only what is bought, so it goes to a file of its own and never into the game's save.
    void Save();
    void SaveTotalMyRank();
    void LoadMyTotalRank();
    void LoadTotalRank();
    void OnClickShowAds();
    void OnClickShowAdmobAd();

    void OnClickGoTestScene() {}
    void OnClickCheckValues() {}
    void OnClickLoginNanoo() {}
    void OnClickSaveTestNanoo() {}
    void LoadList() {}

    bool isAuto = false;
    bool isDebug = false;
    Node* DebugObj = nullptr;
    Text* AllCalculateTxt = nullptr;

    int mercenaryNum = 0;
    int MercenaryLv = 1;
    int SiegeWeaponLv = 0;
    std::vector<TestArtifactClass> ArtifactList;
    std::vector<TestSkillClass> MercenarySkillList;
    std::vector<int> buffcardNum;

    Text* TotalAtk = nullptr;
    Text* DpsDmg = nullptr;
    Text* ArtifactDmg = nullptr;
    Text* GetCoinPerSec = nullptr;
    Text* SiegeWeaponDps = nullptr;
    Text* PassiveSkillDps = nullptr;

    // Spare: nothing uses these yet.
    Text* BuffCardDps = nullptr;

private:
    Routine TapAutomatically();
};
