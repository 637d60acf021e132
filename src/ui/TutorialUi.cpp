/*
 * Runs the tutorial's overlays: SetSpeak starts one at its first line, and the button handlers
 * type the following lines until IsAtEnd. CurrentSpeak is the index of the next line, and the
 * handlers choose their steps by it. Some go through Advance, which also moves and saves the
 * player's progress; others only type, and leave the progress to Finish. Close hides the overlay,
 * saves and lets the login event show if it is due.
 */
#include "ui/TutorialUi.h"

#include "frame/Game.h"
#include "items/BossRewardUi.h"
#include "items/ItemSystem.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/MercenaryP.h"
#include "screens/hero/MyMercenaryEntity.h"
#include "screens/menus/LoginEventP.h"
#include "ui/TutorialP.h"

namespace {

constexpr float kTypingSeconds = 1;

void Show(Button* button) {
    button->node().SetActive(true);
}

void Hide(std::initializer_list<Button*> buttons) {
    for (Button* button : buttons) button->node().SetActive(false);
}

// Stored with the counter that moves past it, so that the gift is neither lost nor given twice.
void GiveFirstMercenary() {
    constexpr int kPieces = 10;
    PlayUiManager& ui = Ui();
    ui.bossRewardUi->ShowReward(ui.RewardFrames[0], ui.MercenarySprites[0], kPieces, "메이미 용병조각");
    // Entry 0 is used for the picture, the list row and the saved data alike, so all three must
    // have this mercenary first.
    ui.mercenaryP->MercenaryEntityList[0]->node().SetParent(*ui.mercenaryP->EquipMercenaryTr);
    MercenaryData& mercenary = Play().MercenaryDataList[0];
    mercenary.Piece = kPieces;
    mercenary.isBuy = MercenaryData::IsBuy::Y;
    mercenary.isEquip = MercenaryData::IsEquip::Y;
    Save({SaveKey::MercenaryDataList, SaveKey::PlayerData});
}

}  // namespace

void TutorialUi::SetSpeak(int tutorialIndex) {
    // Works on the overlay at the index, not on the object it is called on; at() throws if there
    // is none.
    TutorialUi& overlay = *Ui().tutorialP->Tutorialsobj.at(tutorialIndex);
    overlay.node().SetActive(true);
    // Finish switches this parent off, so it has to be switched on again for the overlay to be
    // seen.
    Ui().tutorialP->node().SetActive(true);
    overlay.CurrentSpeak = 0;
    overlay.TypeNextLine();
}

void TutorialUi::OnClickNextB() {
    PlayClick();
    if (IsAtEnd()) {
        // Index 0 is the mercenary that GiveFirstMercenary handed out.
        Ui().mercenaryP->OnClickMercenaryEquipB(0);
        return Close();
    }
    tween::Shake(*CharImg, 2, 250, 10, 90);
    // Has to be tested before Advance moves the counter. Starting from 10, the fourth click finds
    // 40, gives the mercenary and then moves on to 50.
    if (Player().TutorialProgress == tutorial::kGiftDue) GiveFirstMercenary();
    if (Player().TutorialProgress == tutorial::kFirstKillDue) node().SetActive(false);
    Advance();
}

void TutorialUi::OnClickNextB1() {
    PlayClick();
    IsAtEnd() ? Close() : Advance();
}

void TutorialUi::OnClickNextB2() {
    PlayClick();
    if (IsAtEnd()) {
        Ui().heroP->HeroPanel->SetActive(false);
        Close();
    } else if (CurrentSpeak == 1) {
        // The second line is not typed here. The next button stays locked until CharInfoB is used,
        // and OnClickHeroB then types the line and unlocks it.
        NextB->SetInteractable(false);
        Show(CharInfoB);
    } else {
        Advance();
    }
}

void TutorialUi::OnClickHeroB() {
    PlayClick();
    NextB->SetInteractable(true);
    Ui().heroP->HeroPanel->SetActive(true);
    Show(RebirthB);
    TypeNextLine();
    Hide({CharInfoB});
}

// Leaves the counter alone until Finish, so a tour that is cut short starts again from its first
// line.
void TutorialUi::OnClickNextB3() {
    PlayClick();
    if (IsAtEnd()) return Finish();
    PrepareTourStep();
    TypeNextLine();
}

void TutorialUi::OnClickNextB4() {
    if (IsAtEnd()) return Finish();
    NextB->SetInteractable(true);
    // These are the second and third lines, as CurrentSpeak is already 1 while the first one is on
    // show.
    if (CurrentSpeak == 1 || CurrentSpeak == 2) {
        Show(RebirthB);
        Hide({CharInfoB});
    }
    TypeNextLine();
}

void TutorialUi::OnClickEquipTutorialWeapon() {
    // Relies on weaponIndex_, which TakeWeapon set at an earlier step of the tour.
    Ui().heroP->OnClickEquipEquipmentB(weaponIndex_);
    Hide({EquipEquipmentB});
}

void TutorialUi::TypeNextLine() {
    // at() throws past the last line, so the next buttons' handlers test IsAtEnd first.
    tween::Typewrite(*SpeakTxt, Speak.at(CurrentSpeak), kTypingSeconds);
    // Listeners are given the index of the line just started, while CurrentSpeak already names the
    // one after it.
    onLine.Emit(CurrentSpeak++);
}

void TutorialUi::Advance() {
    TypeNextLine();
    Player().TutorialProgress += tutorial::kStep;
    Save({SaveKey::PlayerData});
}

void TutorialUi::Close() {
    node().SetActive(false);
    Save({SaveKey::PlayerData});
    Ui().loginEventP->ShowIfDue();
}

void TutorialUi::Finish() {
    Ui().SetTurorialMenuBuootnsOn();
    // Takes 70, where the rebirth tutorial is due, to kDone, 71. It comes before Close, which
    // saves it.
    ++Player().TutorialProgress;
    Ui().tutorialP->node().SetActive(false);
    Close();
}

// Each step that locks the next button offers one other button in its place.
void TutorialUi::PrepareTourStep() {
    // Clears the previous step's button first, so that a step offers just its own.
    Hide({CharInfoB, LvUpB, EquipB, WeaponB, EquipEquipmentB});
    Button* offered = nullptr;
    // Runs before the line is typed, so case 3 belongs to the fourth line. Steps without a case,
    // such as 5 and 8, offer nothing and leave the next button usable.
    switch (CurrentSpeak) {
        case 3:
            offered = CharInfoB;
            break;
        case 4:
            offered = LvUpB;
            break;
        case 6:
            offered = EquipB;
            TakeWeapon();
            break;
        case 7:
            offered = WeaponB;
            break;
        case 9:
            offered = EquipEquipmentB;
            PresentWeaponRow();
            break;
        case 10:
            offered = Xb;
            break;
    }
    if (offered) Show(offered);
    NextB->SetInteractable(!offered);
}

// Only the tour puts the first row's sword into the hero's list, so one that is there was given by a tour
// that was cut short, and reopens with the same sword.
void TutorialUi::TakeWeapon() {
    const std::vector<EquipData>& owned = Play().EquipList;
    const auto given = std::ranges::find(owned, Dravik_Weapon::At(0).Index, &EquipData::Num);
    // If the sword is not found this equals the list's size, for example 0 for an empty list. That
    // is the new sword's place only as long as TutorialGiveWeapon adds it at the end.
    weaponIndex_ = static_cast<int>(given - owned.begin());
    if (given == owned.end()) Play().itemSystem->TutorialGiveWeapon();
}

void TutorialUi::PresentWeaponRow() {
    // Brings the rows up to date before one is picked by its position in EquipList.
    Ui().heroP->SetInventoryList();
    Node& row = Ui().heroP->MyEquipmentList.at(weaponIndex_)->node();
    row.SetParent(*WeaponRowTr);
    // OnOffComponent may have culled the row while it was scrolled out of sight, which would leave
    // it undrawn in its new place.
    row.culled = false;
    EquipEquipmentB->node().SetAsLastSibling();
}
