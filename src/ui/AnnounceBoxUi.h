#pragma once

#include "frame/Fwd.h"

// The one message box: notices, and the yes/no questions for ads, dismantling and rebirth. Every show
// begins with a reset, so a new message replaces the old one and handlers never pile up.
class AnnounceBoxUi final : public Component {
public:
    void ShowAnnounceBoxString(std::string_view str);
    // Every "@n" in the text becomes the amount.
    void ShowAnnounceBoxUi(std::string_view str, double NeedGoods);
    void SetAdAnnounce();
    void SetDivideEquip(std::string key);
    void SetDivideRune(std::string key);
    void SetRebirth();
    void SetSpecialRebirth();

    void InitButton();
    void OffAnnounceBoxUi();

    // The terms question of the title scene.
    void ShowAnnounceChooseUi();
    void OnClickYestAgreement();
    void OnClickNoAgreement();
    void SetAgreementYesNo();

    void ButtonAdder() {}
    void SetRebirthAnnounce() {}

    Button* CheckB = nullptr;
    Button* OkB = nullptr;
    Text* OkBTxt = nullptr;
    Button* NoB = nullptr;
    Text* NoBTxt = nullptr;
    Text* AnnounceTxt = nullptr;
    Text* RebirthWarnTxt = nullptr;
    Node* RebonObj = nullptr;
    Text* RebonTxt = nullptr;

private:
    void Show(std::string_view body, std::initializer_list<Button*> buttons);
    void Ask(std::string_view body, std::string_view yes, std::string_view no);
    void AskToDivide(std::string_view messageKey, double amount, std::function<void()> divide);
    void AskToRebirth(std::function<void()> rebirth);
    void CloseOn(Button& button);
};
