#pragma once

#include "frame/Singleton.h"

// The terms that a new player agrees to before the first start.
class AgreementP final : public Component {
public:
    Text* AgreementTxt = nullptr;
    Text* PrivacyTxt = nullptr;
    Button* AgreeB = nullptr;

    void SetAgreementP();
};

// The title scene's widgets.
class MainUiManager final : public Hub<MainUiManager> {
public:
    AgreementP* agreementP = nullptr;
    AnnounceBoxUi* announceBoxUi = nullptr;
    Text* VersionTxt = nullptr;

    // Spare: nothing uses these yet.
    Node* AnnounceP = nullptr;
};
