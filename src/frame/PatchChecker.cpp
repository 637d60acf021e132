#include "frame/PatchChecker.h"

#include "base/Settings.h"
#include "battle/CalculatorSystem.h"
#include "battle/StageSystem.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/PlaySceneLoader.h"
#include "items/PetSystem.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/MercenaryP.h"
#include "screens/menus/PetP.h"

namespace {

template <class Item>
void TakeOff(std::vector<Item>& items) {
    for (Item& item : items) item.isEquip = Item::IsEquip::N;
}

template <class Item>
void CopyInto(std::map<std::string, Item>& dictionary, const std::vector<Item>& items) {
    for (const Item& item : items) dictionary[Rng().UniqueId()] = item;
}

// The hero's record lets go of the items too, or they would go on counting while they lie in the bag.
void UndressHero() {
    TakeOff(Play().EquipList);
    TakeOff(Play().MyRuneList);
    TakeOff(Play().petDataList);
    HeroStatusData& hero = HeroRecord();
    hero.MyWeapon = hero.MyHelmet = hero.MyArmor = hero.MyGloves = hero.MyRune = hero.MyPet = -1;
    hero.MyWeaponListIndex = hero.MyHelmetListIndex = hero.MyArmorListIndex = hero.MyGloveListIndex = -1;
    hero.MyruneListIndex = -1;

    Play().petSystem->OffAllPet();
    Play().TotalHeroAtk = Calculator().TotalHeroTapDmg();
    Ui().heroP->SetRuneUi();
    Ui().petP->SetPetList();
    Save({SaveKey::EquipDataList, SaveKey::RuneDataList, SaveKey::PetDataList, SaveKey::HeroData});
}

void RestartStages() {
    Player().CurrentStage = 1;
    Player().HighestStage = 1;
    Player().isBossFail = false;
    Play().stageSystem->SetMonster();
    Ui().BossChallengeB->node().SetActive(false);
}

void MoveToDictionaryInventory() {
    if (Player().TutorialProgress <= 4) Player().TutorialProgress = 10;
    RestartStages();
    UndressHero();
    for (const MercenaryData& mercenary : Play().MercenaryDataList) {
        if (mercenary.IsPlaced()) Ui().mercenaryP->OnClickMercenaryUnEquipB(mercenary.MercenaryNum);
    }
    CopyInto(Play().EquipDic, Play().EquipList);
    CopyInto(Play().RuneDic, Play().MyRuneList);
    Save({SaveKey::EquipDic, SaveKey::RuneDic});
}

void ChangeNothing() {
    Log("Check Test Update");
}

// Gives back the stages that the first step took, and with them a boss that is still to be challenged.
void ReloadPlayer() {
    Log("Check Test Update");
    World().dataManager->LoadLocalPlayerData();
    Play().playSceneLoader->SetBossB();
}

struct Step {
    float mark;
    void (*run)();
    float nextMark;
};

constexpr Step kSteps[] = {
    {0.45f, MoveToDictionaryInventory, 0.46f},
    {0.46f, ChangeNothing, 0.47f},
    {0.47f, ChangeNothing, 0.48f},
    {0.48f, ChangeNothing, 0.49f},
    {0.49f, ChangeNothing, 0.5f},
    {0.5f, ReloadPlayer, 0.56f},
};

}  // namespace

void PatchChecker::SetCheckVersion() {
    MigrateUpTo(base::ParseFloat(Host::instance->settings.version).value_or(0));
}

void PatchChecker::MigrateUpTo(float version) {
    for (const Step& step : kSteps) {
        if (NextVersion != step.mark || version < step.mark) continue;
        step.run();
        NextVersion = step.nextMark;
        Log("CheckVersion{}", NextVersion);
        // The mark alone would leave a new player, who closes the game now, without a tutorial for good.
        Save({SaveKey::NextVersion, SaveKey::PlayerData});
    }
}
