/*
 * Fills one shared box with text, captions and click handlers, then shows it. A message is built
 * in a fixed order: InitButton wipes what the last one left, handlers go onto the buttons, and
 * Show switches on the box and the buttons it is given. The order matters, because the reset also
 * clears handlers and Show hides nothing. The yes/no questions go through Ask, which sets both
 * captions and makes NoB close the box, so their callers add only what else a click must do.
 */
#include "ui/AnnounceBoxUi.h"

#include <boost/algorithm/string/replace.hpp>

#include "frame/FirebaseGoogleAuth.h"
#include "frame/Game.h"
#include "frame/LoadingSystem.h"
#include "frame/MainUiManager.h"
#include "frame/UnityAdSystem.h"
#include "items/Rebirth.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/MercenaryItemInfoP.h"

namespace {

std::string WithAmount(std::string_view text, double amount) {
    return boost::replace_all_copy(std::string(text), "@n", ChangeMoney(amount));
}

}  // namespace

// Leaves the box closed, with no handlers, no buttons and no rebirth heading. Handlers added
// before this call are lost, so it has to come first when a message is built.
void AnnounceBoxUi::InitButton() {
    RebonObj->SetActive(false);
    RebirthWarnTxt->Set("");
    RebonTxt->Set("");
    OffAnnounceBoxUi();
    for (Button* button : {CheckB, OkB, NoB}) button->node().SetActive(false);
}

// Drops the handlers along with hiding the box, so what was attached for one message cannot run
// for the next.
void AnnounceBoxUi::OffAnnounceBoxUi() {
    for (Button* button : {CheckB, OkB, NoB}) button->onClick.Clear();
    node().SetActive(false);
}

void AnnounceBoxUi::ShowAnnounceBoxString(std::string_view str) {
    InitButton();
    CloseOn(*CheckB);
    Show(str, {CheckB});
}

void AnnounceBoxUi::ShowAnnounceBoxUi(std::string_view str, double NeedGoods) {
    ShowAnnounceBoxString(WithAmount(str, NeedGoods));
}

// Yes leaves the offer up: the ad's own notice replaces it.
void AnnounceBoxUi::SetAdAnnounce() {
    InitButton();
    OkB->onClick.Add([] { World().unityAdSystem->ShowRewardedAd(); });
    Ask(Dravik_PublicData::Text("Msg_TimeChest_AdNotice"), "광고보기", "취소");
}

// The reset comes before the lookup, so an unknown key leaves the box closed. The amount is worked
// out when the question is asked: 5 points a level at level 3 offers 15. The handler takes its own
// copy of the key, since the parameter is gone by the time of the click.
void AnnounceBoxUi::SetDivideEquip(std::string key) {
    InitButton();
    const auto found = Play().EquipDic.find(key);
    if (found == Play().EquipDic.end()) return;
    const EquipData& item = found->second;
    AskToDivide("Msg_Restore_Equip_Point", Dravik_Weapon::At(item.Num).RestorationToPoint * item.Lv,
                [key] { Ui().mercenaryItemInfoP->OnClickDivideEquipB(key); });
}

void AnnounceBoxUi::SetDivideRune(std::string key) {
    InitButton();
    const auto found = Play().RuneDic.find(key);
    if (found == Play().RuneDic.end()) return;
    const RuneData& rune = found->second;
    AskToDivide("Msg_Restore_Rune_Point", Dravik_Rune::At(rune.idNum).RestorationToPoint * rune.Lv,
                [key] { Ui().mercenaryItemInfoP->OnClickDivideRuneB(key); });
}

void AnnounceBoxUi::SetRebirth() {
    AskToRebirth([] { Ui().heroP->OnClickRebirth(); });
}

void AnnounceBoxUi::SetSpecialRebirth() {
    AskToRebirth([] { Ui().heroP->SpeicalRebirthUi->OnClickSpecialRebirth(); });
}

void AnnounceBoxUi::ShowAnnounceChooseUi() {
    InitButton();
    Show("약관동의?어보감", {OkB, NoB});
}

void AnnounceBoxUi::OnClickYestAgreement() {
    PlayClick();
    InitButton();
    OkB->onClick.Add([] {
        FirebaseGoogleAuth::Instance().TryGoogleLogin();
        LoadingSystem::LoadScene("Play");
        MainUiManager::instance->agreementP->node().SetActive(false);
    });
    Log("YesB Set!");
}

void AnnounceBoxUi::OnClickNoAgreement() {
    InitButton();
    CloseOn(*NoB);
    Log("NoB Set!");
}

void AnnounceBoxUi::SetAgreementYesNo() {
    OnClickYestAgreement();
    OnClickNoAgreement();
}

// Only switches things on. A button that an earlier message showed would stay visible without a
// reset before this.
void AnnounceBoxUi::Show(std::string_view body, std::initializer_list<Button*> buttons) {
    AnnounceTxt->Set(body);
    for (Button* button : buttons) button->node().SetActive(true);
    node().SetActive(true);
}

void AnnounceBoxUi::Ask(std::string_view body, std::string_view yes, std::string_view no) {
    OkBTxt->Set(yes);
    NoBTxt->Set(no);
    CloseOn(*NoB);
    Show(body, {OkB, NoB});
}

// Yes leaves the question up: the notice of what was gained replaces it.
void AnnounceBoxUi::AskToDivide(std::string_view messageKey, double amount, std::function<void()> divide) {
    // The callers have already reset the box; a reset in here or later would throw this handler
    // away.
    OkB->onClick.Add(std::move(divide));
    NoB->onClick.Add([] { Ui().mercenaryItemInfoP->OnClickXEquipmentInfo(); });
    Ask(WithAmount(Dravik_PublicData::Text(messageKey), amount), "분해", "취소");
}

// Used by both kinds of rebirth, which differ only in the handler. The reset hides RebonObj and
// blanks its texts, so they are filled after it.
void AnnounceBoxUi::AskToRebirth(std::function<void()> rebirth) {
    const auto text = [](const std::string& part) {
        return Dravik_PublicData::Text("Text_Rebirth_Notice_" + part);
    };
    InitButton();
    RebonObj->SetActive(true);
    RebonTxt->Set(text("Title"));
    RebirthWarnTxt->Set(text("Warning"));
    // Closed first, so that a refusal which the rebirth shows in this box stays up.
    CloseOn(*OkB);
    OkB->onClick.Add(std::move(rebirth));
    Ask(text("SubTitle") + "\n" + text("Content"), "환생하기", "다음에하기");
}

void AnnounceBoxUi::CloseOn(Button& button) {
    button.onClick.Add([this] { OffAnnounceBoxUi(); });
}
