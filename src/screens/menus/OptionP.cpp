/*
 * Runs the options panel: it fills in the account's id and nickname, saves the volumes and
 * options, and takes nickname changes and coupon codes. Options go either to the backend's storage
 * or to the local save. The backend and the claims answer through callbacks, so the handlers
 * return before the result is known and the notices come later.
 */
#include "screens/menus/OptionP.h"

#include <nlohmann/json.hpp>

#include "base/Utf8.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/PlayNanooManager.h"
#include "frame/SoundEntity.h"
#include "items/ClaimSystem.h"
#include "online/Backend.h"

namespace Quorvel::qox {
namespace {

constexpr int kShortestNickname = 3;
constexpr int kLongestNickname = 15;

// Counts UTF-16 units, not letters: a Hangul syllable is one unit, but a letter above 0xffff is
// two. Eight emoji of one code point each thus make 16 and exceed the limit of 15.
int LengthInUtf16(std::string_view text) {
    int units = 0;
    for (const char32_t letter : base::DecodeUtf8(text)) units += letter > 0xffff ? 2 : 1;
    return units;
}

}  // namespace

void OptionP::SetOptionP() {
    UserIdTxt->Set(PlayNanooManager::Instance().UserId);
    NickNameField->isName = true;
    NickNameField->SetText(PlayNanooManager::Instance().NickName);
    SetSoundEntity();
}

void OptionP::SetSoundEntity() {
    for (Slider* slider : {BgmSlider, EfxSlider}) slider->node().Get<SoundEntity>()->SetEntity();
}

void OptionP::SaveOptionValue() {
    Save({SaveKey::BgSoundVolume, SaveKey::EfxSoundVolume});
}

void OptionP::SaveOption(const std::string& key, const std::string& value, bool isServer) {
    if (isServer) {
        PlayNanooManager& account = PlayNanooManager::Instance();
        // The user's id in front of the key keeps the entries of different accounts apart.
        account.AsPlayer().StorageSave(account.UserId + key, value, true, [](const online::Answer& answer) {
            Log("{}", answer.Succeeded() ? "완료" : "실패");
        });
    } else if (const std::optional<float> number = base::ParseFloat(value)) {
        // Local options are stored as numbers; a value that does not parse as one is dropped
        // without a message.
        World().dataManager->SaveLocal(key, *number);
    }
}

void OptionP::OnClickOptionP() {
    PlayClick();
    OptionPanel->SetActive(true);
}

void OptionP::OnClickOffOptionP() {
    PlayClick();
    OptionPanel->SetActive(false);
}

void OptionP::OnClickChangeNickNameB() {
    PlayClick();
    const std::string nickname = NickNameField->GetText();
    const int length = LengthInUtf16(nickname);
    // Checked first, so an empty field gets the message about size and not the one about blanks.
    if (length < kShortestNickname || length > kLongestNickname) return ShowMessage("Msg_DoNotSize_NickName");
    // Three spaces are long enough to pass the length check, hence this second test.
    if (!base::IsShownName(nickname)) return ShowNotice("빈칸만으로는 닉네임을 정할 수 없습니다.");

    PlayNanooManager& account = PlayNanooManager::Instance();
    account.NickName = nickname;
    const auto tell = [](const online::Answer& answer) {
        if (!answer.Succeeded()) return ShowNotice("닉네임변경실패");
        ShowMessage("Msg_NickName_Save");
        Log("FirstStartData NickChange");
    };
    account.AsPlayer().StorageSave(account.FirstStartKey(), "1", true, Guard(tell));
}

void OptionP::OnClickGetCouponB() {
    PlayClick();
    // The claims pay the coupon, also when the answer comes later, after the panel is closed.
    const auto redeem = [code = CouponField->GetText()](RewardClaim::End end) {
        // The code was copied at the press, since the field may hold other text when the answer
        // comes.
        if (end == RewardClaim::End::Paid) Log("{}", code);
        // A used code and an unknown one share a notice, so the player is not told which it was.
        if (end == RewardClaim::End::Repeated || end == RewardClaim::End::Refused) {
            ShowNotice("없는 코드이거나 이미 사용하셨습니다");
        }
        if (end == RewardClaim::End::Open) {
            ShowNotice("지금은 쿠폰을 확인할 수 없습니다.\n연결되면 보상이 자동으로 지급됩니다.");
        }
        if (end == RewardClaim::End::NoRoom) ShowNotice(ClaimSystem::kNoRoom);
    };
    Play().claimSystem->Claim(RewardClaim::Kind::Coupon, CouponField->GetText(), Guard(redeem));
}

void OptionP::OnClickQuit() {
    // Saves the player's record before the whole save is sent; nothing here closes the game
    // itself.
    Save({SaveKey::PlayerData});
    World().dataManager->SaveAllToNaNoo();
}

}  // namespace Quorvel::qox
