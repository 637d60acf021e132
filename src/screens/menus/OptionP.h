#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// The options: volumes, nickname, coupons, and the quit that leaves a copy of the save with the backend.
class OptionP final : public Component {
public:
    void SetOptionP();
    void SetSoundEntity();
    void SaveOptionValue();
    void SaveOption(const std::string& key, const std::string& value, bool isServer);

    void OnClickOptionP();
    void OnClickOffOptionP();
    void OnClickChangeNickNameB();
    void OnClickGetCouponB();
    void OnClickQuit();

    Node* OptionPanel = nullptr;
    InputField* NickNameField = nullptr;
    Slider* BgmSlider = nullptr;
    Slider* EfxSlider = nullptr;
    Button* ChangeNickB = nullptr;
    Text* UserIdTxt = nullptr;
    InputField* CouponField = nullptr;
    Button* GetCouponItemB = nullptr;

    // Spare: nothing uses these yet.
    Node* MessagePanel = nullptr;
    Button *PrivacyB{}, *AgreementB{}, *NaverCommunityB{}, *LogoutB{};
    Slider* PushSlider = nullptr;
};

}  // namespace Quorvel::qox
