/*
 * Brings the play scene from empty to running within Start. Pools, figures and a default player
 * record come first; LoadAllLocal then puts the save over them, and the monster and the panels are
 * set up from the result. After that the claims, timers, shop and migrations begin, and the panels
 * are hidden. The steps pass each other nothing directly but share state through Play(), Ui() and
 * Player(), so a step moved ahead of the one that fills its state meets defaults or a null
 * pointer.
 */
#include "frame/PlaySceneLoader.h"

#include "battle/CalculatorSystem.h"
#include "battle/FieldEffects.h"
#include "battle/HeroEntity.h"
#include "battle/HeroSystem.h"
#include "battle/MercenarySystem.h"
#include "battle/MonsterEntity.h"
#include "battle/MonsterSystem.h"
#include "battle/SiegeWeaponEntity.h"
#include "battle/SkillSystem.h"
#include "battle/SpareFigures.h"
#include "battle/StageSystem.h"
#include "data/Boxes.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/LoginTimeChecker.h"
#include "frame/ObjectPoolSystem.h"
#include "frame/PatchChecker.h"
#include "frame/PlayNanooManager.h"
#include "frame/SceneUpdate.h"
#include "items/BossRewardUi.h"
#include "items/ChestBoxEntity.h"
#include "items/ClaimSystem.h"
#include "items/DefaultLists.h"
#include "items/InAppSystem.h"
#include "items/PetSystem.h"
#include "items/QuestSystem.h"
#include "items/Rebirth.h"
#include "items/ShopSystem.h"
#include "online/Backend.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/MercenaryEquipIcon.h"
#include "screens/hero/MercenaryP.h"
#include "screens/menus/AchivementP.h"
#include "screens/menus/ArtifactP.h"
#include "screens/menus/ChatP.h"
#include "screens/menus/ChatSystem.h"
#include "screens/menus/LoginEventP.h"
#include "screens/menus/OptionP.h"
#include "screens/menus/PetP.h"
#include "screens/menus/PostBoxP.h"
#include "screens/menus/QuestP.h"
#include "screens/menus/RankingP.h"
#include "screens/menus/ShopP.h"
#include "ui/IconSystem.h"
#include "ui/SpriteSystem.h"
#include "ui/TextSystem.h"
#include "ui/TutorialP.h"
#include "ui/UiBaseComponent.h"

namespace Quorvel::qox {
namespace {

// Pieces of each kind to begin with, except the chat box, which starts with one.
constexpr int kPoolSize = 10;

ObjectPoolSystem& Pools() {
    return *Play().objectPoolSystem;
}

// Without a scale the piece keeps the one from its prefab. A scale of 0 is not the same as none:
// it is applied, and the piece stays invisible until something scales it up.
Node& Parked(std::string_view path, std::optional<float> scale = {}) {
    Node& piece = Instantiate(path, *Ui().PushTr);
    if (scale) piece.SetLocalScale(Vec2{*scale});
    return piece;
}

// Being hidden is what marks most pieces as free, so a piece that enters its pool unhidden would
// count as taken. Returns the same piece, so that calls can be nested.
Node& Hidden(Node& piece) {
    piece.SetActive(false);
    return piece;
}

// Enters the piece in two lists: the pool's, from which it is taken by name, and the play scene's
// own list of effects.
void AddEffect(Node& piece) {
    Pools().EffectList.push_back(&Hidden(piece));
    Play().EffectEntityList.push_back(&piece);
}

// SetEntity goes first, because effectComponent is used right after it. The piece is hidden only
// when both are set up.
void AddAnimatedEffect(std::string_view path) {
    Node& piece = Parked(path);
    EffectEntity& entity = *piece.Get<EffectEntity>();
    entity.SetEntity();
    entity.effectComponent->SetComponent();
    AddEffect(piece);
}

}  // namespace

void PlaySceneLoader::Start() {
    BuildDefaults();
    ConnectOnlinePanels();
    World().dataManager->LoadAllLocal();
    ShowLoadedState();
    BeginPlay();
    // Last, so that it also hides the panels that an earlier step has shown.
    SetUiStart();
    World().dataManager->FinishStart();
    // Comes after the save is loaded and the panels are hidden, so the panels are preloaded with
    // their contents in place.
    PreloadMenuPanels();
}

// Their first opening shows no picture being decoded.
void PlaySceneLoader::PreloadMenuPanels() {
    PlayUiManager& ui = Ui();
    for (Component* panel : std::initializer_list<Component*>{ui.chestBoxEntity, ui.heroP, ui.mercenaryP,
                                                              ui.petP, ui.artifactP, ui.questP, ui.shopP}) {
        Preload(panel->node());
    }
}

void PlaySceneLoader::BuildDefaults() {
    PlayManager& play = Play();
    play.sceneUpdate->isNeedRankRefresh = true;
    PlayNanooManager::instance->plugin->SetUserId(PlayNanooManager::instance->UserId);
    // Replaces the whole record, so nothing from an earlier visit to the scene survives. It has to
    // precede SetStage, whose stage numbers it would wipe, and the load, whose values it would
    // lose.
    Player() = PlayerData();
    play.spriteSystem->SetSprites();
    SetStage();
    SetEffectEntity();
    SetUiPool();
    play.textSystem->SetNumString();
    play.skillSystem->SetActiveSkillBtns();
    SetHeroEntity();
    play.MercenarySystem->SetMercenaryList();
    play.MercenarySystem->SetMercenaryObjList();
    SetPet();
    SetSiegeWeaponEntity();
    SetTouchScreen();
    play.skillSystem->SetSkillList();
    play.artifactSystem->SetArtifactList();
    play.questSystem->SetQuestDataList();
    play.questSystem->SetAchivementData();
    Ui().mercenaryP->SetMercenaryUIList();
}

// Runs before the save is loaded, so nothing here may depend on the loaded player record.
void PlaySceneLoader::ConnectOnlinePanels() {
    PlayUiManager& ui = Ui();
    ui.rankingP->SetRankUiList();
    World().dataManager->LoadTotalRank();
    ui.postBoxP->GetNewPost();
    Play().chatSystem->inputField = ui.chatP->inputField;
    Play().chatSystem->outputText = ui.chatP->outputTxt;
}

void PlaySceneLoader::ShowLoadedState() {
    PlayUiManager& ui = Ui();
    // Left until after the load, unlike the hero, so that SetMonster works with the saved stage
    // and not with stage 1 from SetStage.
    SetMonsterEntity();
    SetBossB();
    ui.SetMonsterUi();
    ui.CheckMonsterHp();
    Log("Current Stage0 = {}", Player().CurrentStage);

    ui.heroP->SetHeroPScrollRect();
    ui.heroP->SetSkillEntities();
    ui.heroP->SetSkillImgInfo();
    ui.heroP->SetMercenaryImgInfo();
    ui.heroP->SetRuneImgInfo();
    ui.heroP->SetRebirthButtonInfo();
    ui.artifactP->SetArtifactList();
    ui.heroP->SetArtifacImgInfo();
    ui.heroP->SetPetImgInfo();
    Play().TotalHeroAtk = Calculator().TotalHeroTapDmg();
    ui.heroP->SetRuneUi();
    ui.petP->SetPetList();
    SetCalculate();
    ui.iconSystem->SetTotalNewIcon();
    ui.optionP->SetOptionP();
    RefreshGoods();
    ui.questP->SetTotalQuestUi();
}

void PlaySceneLoader::BeginPlay() {
    PlayManager& play = Play();
    // Once the claims are loaded, and before the listing, so that it no longer holds the mail of a claim
    // that was out at the last close.
    play.claimSystem->ResendClaims();
    Ui().postBoxP->CheckPost();
    SetCoroutines();
    play.inAppSystem->InitializePurchasing();
    play.shopSystem->SetCashBoxUi();
    Ui().achivementP->SetAchivementUi();
    Ui().loginEventP->GetServerTime();
    // By now the record is the loaded one; called before the load, this would work with the
    // defaults.
    World().dataManager->SaveTotalMyRank();
    play.MercenarySystem->LoadSavedEquipMercenary();

    Log("Current Stage1 = {}", Player().CurrentStage);
    // Has to come before the tutorial, because the first migration step may change its progress: a
    // save at 3 goes to 10, while one at 5 stays. That step also sets the stage to 1 and a later
    // one reloads it, which the logs on either side let one follow.
    play.patchChecker->SetCheckVersion();
    Log("Current Stage1 = {}", Player().CurrentStage);
    Ui().tutorialP->SetTutorial();
    // Summed after the migrations, since their first step can take mercenaries off the field, and
    // an earlier sum could still count them.
    Calculator().CacheAllMercenaryDps = Calculator().GetAllMercenaryAtk();
    play.loginTimeChecker->StartTimeCheckForRebirth();
}

// A new PlayerData has 0 in both fields. Play begins at 1, which holds unless the load brings
// other values.
void PlaySceneLoader::SetStage() {
    Player().CurrentStage = 1;
    Player().HighestStage = 1;
}

void PlaySceneLoader::SetEffectEntity() {
    // Each round adds nine pieces to EffectList and one each to the lists of damage texts, coins
    // and gear icons. Ten rounds make 90 named effects, and the chat box from SetUiPool is the
    // 91st.
    for (int i = 0; i < kPoolSize; ++i) {
        AddAnimatedEffect("Prefabs/01.Effect/TouchEffect");
        AddAnimatedEffect("Prefabs/01.Effect/CriticalEffect");
        AddAnimatedEffect("Prefabs/01.Effect/" + std::string(data::kMercenaryShot));
        Pools().DmgTextEffetList.push_back(
            Hidden(Parked("Prefabs/01.Effect/TextThrowEffect", 0.1f)).Get<TextThrowEffect>());
        Pools().EnemyList.push_back(Hidden(Parked("Prefabs/01.Effect/Enemy", 0)).Get<EnemyComponent>());
        AddEffect(Parked("Prefabs/01.Effect/player_attack/TapAtk0", 300));
        AddEffect(Parked("Prefabs/01.Effect/player_attack/TapAtk1", 300));
        AddEffect(Parked("Prefabs/01.Effect/player_attack/TapAtk2", 300));
        AddEffect(Parked("Prefabs/ToastMessageUi", 300));
        AddEffect(Parked("Prefabs/01.Effect/UiTouch/UiTouch", 0));
        AddEffect(Parked("Prefabs/EmptyUi", 1));
        // Not hidden, unlike the pieces above: an icon is free as long as it lies under PushTr,
        // where Parked has put it.
        Pools().MercenaryEquipIconList.push_back(
            Parked("Prefabs/MercenaryEquipIcon").Get<MercenaryEquipIcon>());
    }
}

void PlaySceneLoader::SetUiPool() {
    for (int i = 0; i < kPoolSize; ++i) {
        Pools().BossRewardUiList.push_back(Parked("Prefabs/RewardFrameUi", 50).Get<RewardFrameUi>());
    }
    // Goes into the pool's list only and not through AddEffect, so it is missing from
    // EffectEntityList.
    Pools().EffectList.push_back(&Hidden(Parked("Prefabs/ChatBoxUi", 50)));
}

void PlaySceneLoader::SetHeroEntity() {
    HeroEntity& hero = *(Play().Hero = Instantiate("Prefabs/HeroEntity").Get<HeroEntity>());
    hero.SetEntity();
    HeroStatusComponent& status = *hero.heroStatusComponent;
    status.SetComponent();
    status.spriteRenderer->node().sortingOrder = -49;
    // Fully transparent, so the sprite of this renderer is not seen although the hero is active.
    status.spriteRenderer->color = Color{}.WithAlpha(0);
    hero.node().SetLocalPosition(status.StartPos);
}

void PlaySceneLoader::SetWeaponEntity() {
    WeaponEntity& weapon = *Instantiate("Prefabs/WeaponEntity").Get<WeaponEntity>();
    weapon.SetEntity();
    weapon.weaponComponent->SetComponent();
}

void PlaySceneLoader::SetPet() {
    Play().petSystem->SetPetList();
}

void PlaySceneLoader::SetSiegeWeaponEntity() {
    Node& object = Instantiate("Prefabs/SiegeWeaponEntity");
    Play().SiegeWeapon = object.Get<SiegeWeaponEntity>();
    Play().SiegeWeapon->SetEntity();
    SiegeWeaponStatusComponent& status = *Play().SiegeWeapon->siegeWeaponStatusComponent;
    // Position and scale are read from the component below, so this call must stay ahead of them.
    status.SetComponent();
    object.SetLocalPosition(status.StartPos);
    object.SetLocalScale(status.Scale);
}

void PlaySceneLoader::SetTouchScreen() {
    // The hero system is looked up at each click, not captured here.
    Ui().TouchScreenButton->onClick.Add(*this, [] { Play().heroSystem->OnClickTouch(); });
}

void PlaySceneLoader::SetMonsterEntity() {
    Node& holder = Instantiate("Prefabs/MonsterEntity");
    // Stored before the status calls below, which work on the current monster entity. SetMonster
    // comes last, when the prefabs are ready.
    Play().monsterEntity = holder.Get<MonsterEntity>();
    Play().monsterEntity->SetEntity();
    MonsterStatus().SetComponent();
    holder.SetLocalPosition(MonsterStatus().MonsterPos);
    holder.SetLocalScale(MonsterStatus().MonsterScale);
    Play().monsterSystem->SetMonsterPrefabs();
    Play().stageSystem->SetMonster();
}

// Only ever shows the button. If isBossFail is false, the button stays as it was, so whoever
// clears the flag must also hide it, as the migration does when it restarts the stages.
void PlaySceneLoader::SetBossB() {
    if (Player().isBossFail) Ui().BossChallengeB->node().SetActive(true);
}

void PlaySceneLoader::SetCalculate() {
    for (const Dravik_Mercenary& row : Dravik_Mercenary::All())
        Play().MercenarySystem->SetMercenaryAtkCal(row.Index);
}

// To be called once per scene: a second toast routine, for one, would let toasts leave twice as
// fast.
void PlaySceneLoader::SetCoroutines() {
    StartRoutine(Ui().shopP->CheckTimer());
    StartRoutine(Calculator().AutoDps());
    StartRoutine(Calculator().HeroDps());
    StartRoutine(Ui().rebirthSystem->NormalRebirthTimeRoutine());
    Play().stageSystem->StartRoutine(Play().stageSystem->TouchGoldPerSec());
    Pools().StartRoutine(Pools().ToastMessageQueueRoutine());
}

void PlaySceneLoader::SetUiStart() {
    // Searches from the scene root, so a new panel needs no entry here as long as it derives from
    // UiBaseComponent and is in the scene by now.
    const auto panels = Engine::Current().SceneRoot().GetAllInChildren<UiBaseComponent>();
    Log("UiBaseComponent= {}", panels.size());
    for (UiBaseComponent* panel : panels) {
        panel->SetComponent();
        panel->HideWhenStart();
        Log("UiBaseComponentName= {}", panel->node().name);
    }
}

}  // namespace Quorvel::qox
