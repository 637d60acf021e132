/*
 * Holds the pointers through which the play screen's classes reach each other's panels and
 * widgets, together with the picture lists and the menu handlers that switch panels. The scene has
 * to fill the pointers before the handlers run, and SpriteSystem::SetSprites fills most picture
 * lists from the data tables. Scroll, the closing handlers and LateUpdate share UIPXb, so a change
 * to one affects when that button is seen.
 */
#pragma once

#include "data/Rewards.h"
#include "frame/Singleton.h"

// The play screen's registry and switchboard: every widget, panel and holder that more than one class
// needs, wired by the play scene, and the handlers of the menu. It owns no game state.
class PlayUiManager final : public Hub<PlayUiManager> {
public:
    // Positions in GoodsSprites.
    enum GoodsKind {
        // Each value is taken from data's picture constants, so such a number can index
        // GoodsSprites directly. A new kind needs its constant there and a sprite at that
        // position.
        gold = data::kGoldPicture,
        cash = data::kCashPicture,
        equip = data::kEquipPicture,
        rune = data::kRunePicture,
        mercenary = data::kMercenaryPicture,
        pet = data::kPetPicture,
        refreshticket = data::kRefreshTicketPicture,
        artifact = data::kArtifactPicture,
        calendarWeapon = data::kCalendarWeaponPicture,
        skill = data::kSkillPicture
    };

    // Writes both bar and text, with amounts shortened by ChangeMoney. SetMonsterUi writes the
    // same pair through base::ToText, leaves the bar alone and adds the stage line.
    void CheckMonsterHp();
    void SetMonsterUi();
    void ShowStageLine();
    void CheckGoods();
    // Moves nothing: it shows the given panel in place of the one it showed last, along with
    // UIPXb.
    void Scroll(Node& Originalobj);
    void SetTutorialMenuButtons();
    void SetTurorialMenuBuootnsOn();

    void OnClickUiTouchEffect();
    void OnClickHeroP();
    void OnClickMercenaryP();
    // Shows a notice only; the pet panel is not opened here.
    void OnClickPetP();
    void OnClickArtifactP();
    void OnClickQeustP();
    void OnClickShopP();
    // Leaves open panels as they are and hides the chest.
    void OnClickPostBoxP();
    // Closes the main panels and the other windows, after saving the options if they are active.
    void OnClickOffAllUiP();
    void OnClickAllOnUiP();
    // Swaps main panels without touching UIPXb or the other windows.
    void OnClickChangeUiPB(Node& OnPanelObj);

    void LateUpdate() override;
    // An open panel or window lies over that point of the world.
    bool IsUnderWindow(Vec2 point) const;

    // These pointers are borrowed: this class neither creates nor deletes what they point to, and
    // each is null until wired.
    ChestBoxEntity* chestBoxEntity = nullptr;
    TutorialP* tutorialP = nullptr;
    RebirthUi* rebirthUi = nullptr;
    AnnounceBoxUi* announceBoxUi = nullptr;
    HeroP* heroP = nullptr;
    MercenaryP* mercenaryP = nullptr;
    PetP* petP = nullptr;
    ArtifactP* artifactP = nullptr;
    QuestP* questP = nullptr;
    AchivementP* achivementP = nullptr;
    ShopP* shopP = nullptr;
    RankingP* rankingP = nullptr;
    PostBoxP* postBoxP = nullptr;
    OptionP* optionP = nullptr;
    BossRewardUi* bossRewardUi = nullptr;
    ChatP* chatP = nullptr;
    LoginEventP* loginEventP = nullptr;
    TrashP* trashP = nullptr;
    IconSystem* iconSystem = nullptr;
    RebirthSystem* rebirthSystem = nullptr;
    EmptyUiSetter* emptyUiSetter = nullptr;
    MercenaryItemInfoP* mercenaryItemInfoP = nullptr;

    // SetMenuInteractable switches these nine together.
    Button* RankB = nullptr;
    Button* PostB = nullptr;
    Button* OptionB = nullptr;
    Button* HeroB = nullptr;
    Button* mercenaryB = nullptr;
    Button* PetB = nullptr;
    Button* ArtifactB = nullptr;
    Button* QuestB = nullptr;
    Button* ShopB = nullptr;

    // Entry 0 frames the mercenary that the tutorial gives.
    std::vector<Sprite> RewardFrames;  // by grade
    std::vector<Sprite> GoodsSprites;  // by GoodsKind
    Sprite RuneEmptySlotImg = nullptr;
    // By table row.
    std::vector<Sprite> MercenarySprites;
    // Filled from the same table as MercenarySprites, so one index means the same mercenary in
    // both.
    std::vector<Sprite> MercenarySDSprites;
    std::vector<Sprite> ArtifactSprites;
    // Comes from the weapon table, and CashBoxSprites from the charge shop table.
    std::vector<Sprite> EquipmentSprites;
    std::vector<Sprite> CashBoxSprites;
    std::vector<Sprite> SkillSprites;
    std::vector<Sprite> RuneSprites;
    std::vector<Sprite> PetSprites;

    // Runs from 0 to 1 as a share of the maximum health, and cannot be dragged.
    Slider* MonsterHpSlider = nullptr;
    Text* HpTxt = nullptr;
    Text* StageText = nullptr;
    Text* BossTimeLeftTxt = nullptr;
    Button* BossChallengeB = nullptr;
    Node* BossLoseP = nullptr;
    Node* BossSliderFrame = nullptr;
    Node* NormalMonsterSkilderFrame = nullptr;
    SpriteRenderer* MonsterNamePSpr = nullptr;
    SpriteRenderer* WarningSpr = nullptr;
    SpriteRenderer* BossScreenSpr = nullptr;
    Text* BossNameSprTxt = nullptr;
    Node* BgChild = nullptr;

    Text* HeroTapDmgTxt = nullptr;
    Text* HeroDpsTxt = nullptr;
    Text* AutoDpsTxt = nullptr;
    Text* GoldTxt = nullptr;
    Text* EquipPTxt = nullptr;
    Text* SkillPTxt = nullptr;
    Text* ArtifactPTxt = nullptr;
    Text* CashTxt = nullptr;
    Text* PetPTxt = nullptr;
    Text* MercenaryPTxt = nullptr;

    Button* TouchScreenButton = nullptr;
    Node* TouchUiEffect = nullptr;
    // The shared close button of panels and windows.
    Node* UIPXb = nullptr;
    // The last panel given to Scroll, or null before the first. It may be hidden by now, so ask
    // the node itself whether it is open.
    Node* CurrentOnUi = nullptr;
    Node* SkillButtonTr = nullptr;
    Node* PetTr = nullptr;
    Node* PopUpUi = nullptr;
    Node* ToastPopupTr = nullptr;
    Node* PushTr = nullptr;  // hidden: a pooled piece under it is out of sight and free
    Node* PoolTr = nullptr;  // in the world: effects are shown under it
    Node* MercenariesTr = nullptr;

    // Spare: nothing uses these yet.
    GoodsKind goodsKind = gold;
    Sprite WeaponEmptySlotImg{}, ArmorEmptySlotImg{}, GloveEmptySlotImg{}, HelmetEmptySlotImg{};
    std::vector<Sprite> EquipmentGradeFrame;
    Node *CanvasTr{}, *UIPanel{}, *MonsterUi{}, *UpgradePanel{};
    Image* CriticalImage = nullptr;
    bool isSetMonsterHp = false, isPanelMoving = false;
    std::string MonsterHpString;

private:
    // Built from the fields at each call, so panels wired later are included.
    std::array<Node*, 6> MainPanels() const;
    std::array<Node*, 5> OtherWindows() const;
    void SetMenuInteractable(bool interactable);
    // Hides the given badges, closes everything else, then shows the panel.
    void OpenAlone(Node& panel, std::initializer_list<Node*> badges);
    void HideChestAndRefreshGoods();
};
