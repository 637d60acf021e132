#pragma once

#include <map>

#include "battle/BattleRecords.h"
#include "frame/PlayerData.h"
#include "frame/Singleton.h"
#include "items/ItemRecords.h"

namespace Quorvel::qox {

// The root of the play scene: adds its systems, and owns all game state except the player record. A list
// that follows a table has one record for each row, at the row's position.
class PlayManager final : public Hub<PlayManager> {
public:
    void Start() override;
    void SetSystems();

    Node* Canvas = nullptr;
    AnimationSystem* animationSystem = nullptr;
    PlaySceneLoader* playSceneLoader = nullptr;
    qox::MercenarySystem* MercenarySystem = nullptr;
    HeroSystem* heroSystem = nullptr;
    MonsterSystem* monsterSystem = nullptr;
    ObjectPoolSystem* objectPoolSystem = nullptr;
    StageSystem* stageSystem = nullptr;
    SceneUpdate* sceneUpdate = nullptr;
    PetSystem* petSystem = nullptr;
    ItemSystem* itemSystem = nullptr;
    TextSystem* textSystem = nullptr;
    SkillSystem* skillSystem = nullptr;
    ArtifactSystem* artifactSystem = nullptr;
    BuffCardSystem* buffCardSystem = nullptr;
    QuestSystem* questSystem = nullptr;
    ShopSystem* shopSystem = nullptr;
    SortSystem* sortSystem = nullptr;
    MasterItemTable* masterItemTable = nullptr;
    MessageSystem* messageSystem = nullptr;  // never set
    RewardSystem* rewardSystem = nullptr;
    SpriteSystem* spriteSystem = nullptr;
    ChatSystem* chatSystem = nullptr;
    ClaimSystem* claimSystem = nullptr;
    InAppSystem* inAppSystem = nullptr;
    Library* library = nullptr;
    PatchChecker* patchChecker = nullptr;
    LoginTimeChecker* loginTimeChecker = nullptr;

    MonsterEntity* monsterEntity = nullptr;
    HeroEntity* Hero = nullptr;
    SiegeWeaponEntity* SiegeWeapon = nullptr;
    Node* CurrentPet = nullptr;
    Node* CurrentMonster = nullptr;
    std::vector<Node*> MercenaryObjList;
    double TotalHeroAtk = 0;
    std::vector<MercenaryCalculateData> MercenaryAtkCalList;

    std::vector<MercenaryData> MercenaryDataList;
    std::vector<AchivementData> AchivementDataList;
    std::vector<PetData> petDataList;
    std::vector<Node*> PetOriginalPrefabList;
    // The hero wears from the lists, by position; mercenaries wear from the dictionaries, by key.
    std::vector<EquipData> EquipList;
    std::map<std::string, EquipData> EquipDic;
    std::vector<SkillData> HeroSkillList;
    std::vector<Node*> SkillButtonObjList;
    std::vector<RuneData> MyRuneList;
    std::map<std::string, RuneData> RuneDic;
    std::vector<ArtifactData> MyArtifactDataList;
    std::vector<Node*> EffectEntityList;
    std::vector<BuffCardData> BuffCardDataList;
    std::vector<QuestData> QuestDataList;
    std::map<std::string, TimeChestBoxData> TimeChestBoxDataDic;
    std::vector<Node*> MonsterPrefabList;
    std::vector<Node*> BgList;
};

}  // namespace Quorvel::qox
