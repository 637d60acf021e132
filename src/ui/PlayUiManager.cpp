/*
 * Switches the play screen's main panels and other windows on and off, and writes the monster's
 * health and stage line. The mercenary, artifact and quest handlers go through OpenAlone, which
 * closes everything and then calls Scroll; the shop handler calls Scroll directly. Scroll shows
 * the panel together with UIPXb and remembers it in CurrentOnUi. LateUpdate takes UIPXb away again
 * once no panel or window is shown. The pointers are used as they are, so the scene must be wired
 * before a handler runs.
 */
#include "ui/PlayUiManager.h"

#include "battle/MonsterEntity.h"
#include "battle/StageSystem.h"
#include "frame/Game.h"
#include "frame/Library.h"
#include "frame/ObjectPoolSystem.h"
#include "items/ChestBoxEntity.h"
#include "items/Rebirth.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/MercenaryP.h"
#include "screens/menus/AchivementP.h"
#include "screens/menus/ArtifactP.h"
#include "screens/menus/ChatP.h"
#include "screens/menus/OptionP.h"
#include "screens/menus/PetP.h"
#include "screens/menus/PostBoxP.h"
#include "screens/menus/QuestP.h"
#include "screens/menus/RankingP.h"
#include "screens/menus/ShopP.h"

namespace {

template <class Nodes = std::initializer_list<Node*>>
void SetAllActive(const Nodes& nodes, bool active) {
    for (Node* node : nodes) node->SetActive(active);
}

}  // namespace

void PlayUiManager::CheckMonsterHp() {
    const MonsterStatusComponent& monster = MonsterStatus();
    // A last hit can leave MonsterHp below zero; bar and text then both show 0.
    const double hp = std::max(monster.MonsterHp, 0.0);
    MonsterHpSlider->SetInteractable(false);
    MonsterHpSlider->SetRange(0, 1);
    // With 30 of 120 left the bar stands at 0.25. At 0 the division is skipped, so a maximum of 0
    // cannot put 0/0 into the slider.
    MonsterHpSlider->SetValue(hp > 0 ? static_cast<float>(hp / monster.maxMonserHp) : 0);
    HpTxt->Set(ChangeMoney(hp) + "/" + ChangeMoney(monster.maxMonserHp));
}

void PlayUiManager::SetMonsterUi() {
    const MonsterStatusComponent& monster = MonsterStatus();
    HpTxt->Set(base::ToText(monster.MonsterHp) + "/" + base::ToText(monster.maxMonserHp));
    ShowStageLine();
}

void PlayUiManager::ShowStageLine() {
    // On a boss stage 100 with a record of 250 the line reads "BOSS ", the monster's name, then
    // "100/250". CurrentMonster must already be set.
    const PlayerData& player = Player();
    StageText->Set(fmt::format("{}{} {}/{}", StageSystem::IsBossStage(player.CurrentStage) ? "BOSS " : "",
                               Play().CurrentMonster->name, player.CurrentStage, player.HighestStage));
}

void PlayUiManager::CheckGoods() {
    RefreshGoods();
}

void PlayUiManager::Scroll(Node& Originalobj) {
    // Hiding comes first because the same panel may be opened twice in a row; the other way round
    // it would end up hidden. CurrentOnUi is not cleared when panels are closed elsewhere, so it
    // may point to one that is already off.
    if (CurrentOnUi) CurrentOnUi->SetActive(false);
    SetAllActive({UIPXb, &Originalobj}, true);
    CurrentOnUi = &Originalobj;
}

void PlayUiManager::SetTutorialMenuButtons() {
    SetMenuInteractable(false);
}

void PlayUiManager::SetTurorialMenuBuootnsOn() {
    SetMenuInteractable(true);
}

void PlayUiManager::OnClickUiTouchEffect() {
    Play().objectPoolSystem->Pool("UiTouch", Engine::Current().pointer.Position(), 1, 1);
}

// Closes nothing but the chest panel: an open panel stays behind the hero's.
void PlayUiManager::OnClickHeroP() {
    PlayClick();
    OnClickUiTouchEffect();
    SetAllActive({heroP->MainHeroBNewIcon, heroP->LvInfoBNewIcon}, false);
    SetAllActive({heroP->HeroPanel, heroP->LvInfoP}, true);
    // Nothing was closed, so the order among siblings is what puts this panel over one that is
    // still open.
    heroP->HeroPanel->SetAsLastSibling();
    SetAllActive({heroP->SkillPanel, heroP->EquipmentPanel, heroP->RuneInventoryPanel}, false);
    heroP->SetTxtInfo();
    heroP->SetMercenaryImgInfo();
    heroP->SetRebirthButtonInfo();
    artifactP->SetArtifactList();
    heroP->SetArtifacImgInfo();
    heroP->NormalRebirthUi->SetNomralRebirthTextInfo();
    heroP->SpeicalRebirthUi->SetSpecialRebirthTextInfo();
    HideChestAndRefreshGoods();
}

void PlayUiManager::OnClickMercenaryP() {
    OpenAlone(*mercenaryP->MercenaryPanel, {mercenaryP->MainMercenaryBNewIcon});
    mercenaryP->SetMercenaryUIList();
    // OpenAlone has just switched the chest node off with the other windows, so whatever this call
    // shows there must come after it.
    chestBoxEntity->ShowMercenaryEntity();
    RefreshGoods();
}

void PlayUiManager::OnClickPetP() {
    ShowNotice("재단장 중입니다.");
}

void PlayUiManager::OnClickArtifactP() {
    OpenAlone(*artifactP->ArtifactPanel, {artifactP->MainArtifactBNewIcon});
    artifactP->SetArtifactList();
    // The list starts from the beginning at each opening, not where it was last left.
    artifactP->ArtifactScrollView->SetOffset(0);
    RefreshGoods();
    chestBoxEntity->ShowArtifactEntity();
}

void PlayUiManager::OnClickQeustP() {
    OpenAlone(*questP->QuestPanel, {questP->MainQuestBNewIcon, questP->DailyQBNewIcon});
    questP->DailyQuestP->SetActive(true);
    SetAllActive({questP->MainQuestP, achivementP->AchivementPanel}, false);
    achivementP->SetAchivementUi();
    questP->SetTotalQuestUi();
    for (Node* list :
         {questP->DailyCanDoQuestListTr, questP->DailyDoingQuestListTr, questP->DailyFinishQuestListTr,
          questP->MainCanDoQuestListTr, questP->MainDoingQuestListTr, questP->MainFinishQuestListTr}) {
        Play().library->SetVerticalRectTransform(*list);
    }
    HideChestAndRefreshGoods();
}

void PlayUiManager::OnClickShopP() {
    PlayClick();
    shopP->MainShopBNewIcon->SetActive(false);
    Scroll(*shopP->ShopPanel);
    HideChestAndRefreshGoods();
}

void PlayUiManager::OnClickPostBoxP() {
    PlayClick();
    postBoxP->OnClickPostBox();
    HideChestAndRefreshGoods();
}

void PlayUiManager::OnClickOffAllUiP() {
    PlayClick();
    // Asked before the windows are switched off below, since OptionPanel is one of them.
    if (optionP->node().IsActive()) optionP->SaveOptionValue();
    SetAllActive({TouchUiEffect, UIPXb}, false);
    SetAllActive(MainPanels(), false);
    SetAllActive(OtherWindows(), false);
}

void PlayUiManager::OnClickAllOnUiP() {
    PlayClick();
    OnClickUiTouchEffect();
    // Chat, post box and chest are left as they are; of the other windows only options and ranking
    // are switched on.
    SetAllActive(MainPanels(), true);
    SetAllActive({TouchUiEffect, optionP->OptionPanel, UIPXb, &rankingP->node()}, true);
}

void PlayUiManager::OnClickChangeUiPB(Node& OnPanelObj) {
    PlayClick();
    // Hiding all of them first lets the requested panel be one of the six. Other windows, UIPXb
    // and CurrentOnUi stay untouched.
    SetAllActive(MainPanels(), false);
    OnPanelObj.SetActive(true);
}

// A window closed by its own button must not leave the shared close button standing over the field.
void PlayUiManager::LateUpdate() {
    // This method only takes the button away and never brings it back: a hidden button ends the
    // call, and so does a main panel that is still shown.
    if (!UIPXb->IsActive() || std::ranges::any_of(MainPanels(), &Node::IsShown)) return;
    UIPXb->SetActive(std::ranges::any_of(OtherWindows(), &Node::IsShown));
}

bool PlayUiManager::IsUnderWindow(Vec2 point) const {
    const auto covers = [point](const Node* window) {
        return window->IsShown() && window->WorldRect().Contains(point);
    };
    return std::ranges::any_of(MainPanels(), covers) || std::ranges::any_of(OtherWindows(), covers);
}

// Closing, the close button's check and the hit test all loop over this list. A new main panel has
// to be added here, with the array size raised, or it stays open and lets points through.
std::array<Node*, 6> PlayUiManager::MainPanels() const {
    return {heroP->HeroPanel,         mercenaryP->MercenaryPanel, petP->PetPanel,
            artifactP->ArtifactPanel, questP->QuestPanel,         shopP->ShopPanel};
}

std::array<Node*, 5> PlayUiManager::OtherWindows() const {
    return {&chatP->node(), optionP->OptionPanel, &rankingP->node(), &postBoxP->node(),
            &chestBoxEntity->node()};
}

// The one list of menu buttons that the tutorial locks; TutorialUi::Finish unlocks them again.
void PlayUiManager::SetMenuInteractable(bool interactable) {
    for (Button* button : {RankB, PostB, OptionB, HeroB, mercenaryB, PetB, ArtifactB, QuestB, ShopB}) {
        button->SetInteractable(interactable);
    }
}

// OnClickOffAllUiP also hides UIPXb, so Scroll has to follow it to show the button again. It plays
// the click as well, which is why callers of OpenAlone do not call PlayClick themselves.
void PlayUiManager::OpenAlone(Node& panel, std::initializer_list<Node*> badges) {
    SetAllActive(badges, false);
    OnClickOffAllUiP();
    Scroll(panel);
}

void PlayUiManager::HideChestAndRefreshGoods() {
    RefreshGoods();
    chestBoxEntity->node().SetActive(false);
}
