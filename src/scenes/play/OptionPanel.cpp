/*
 * Builds the options dialog: two volume sliders, a nickname change, a coupon entry, the player's
 * ID and the closing buttons. A single OptionP component sits on the dialog's node; the tree binds
 * its widgets into that component's fields and sends most clicks to its handlers. The component
 * therefore has to exist before the tree is described, and its address is kept in Ui().optionP.
 */
#include "frame/Game.h"
#include "frame/SoundEntity.h"
#include "scenes/Scenes.h"
#include "screens/menus/OptionP.h"
#include "ui/Kit.h"
#include "ui/UiBaseComponent.h"

namespace scenes {
namespace {

using namespace kit;

// Room for a name that is too long, so that the player is told the rule instead of being cut short.
constexpr int kNicknameLetters = 24;
constexpr int kCouponLetters = 32;

// Returns the card with only its icon and caption; the caller's second pair of parentheses appends
// the controls. Icon and caption have fixed widths, so the controls of different rows start at the
// same place.
Element Setting(std::string_view icon, std::string_view caption) {
    return Card().Height(164)({Icon(icon, 84), Caption(caption).Heading().FontSize(48).Left().Width(190)});
}

// The kind is set before the slider is handed back, so the two sliders differ only in their name
// and in the sound kind on their SoundEntity.
Element VolumeSlider(std::string_view name, SoundEntity::SoundKind kind) {
    const Element slider = KnobSlider(name);
    slider.node().Add<SoundEntity>().soundKind = kind;
    return slider;
}

}  // namespace

void BuildOptionPanel(const PlayLayers& layers) {
    const Element close = CloseButton("OnClickOffOptionP");
    const Element dialog = Dialog("OptionP", "설정", {1340, 0}, close).With<UiBaseComponent>();
    OptionP& options = *(Ui().optionP = &dialog.node().Add<OptionP>());
    // The dialog takes the close button when it is made, before OptionP exists, so the click can
    // only be attached here.
    close.OnClick(options, &OptionP::OnClickOffOptionP);

    dialog.Into(layers.dialogs)
        .Bind(options.OptionPanel)({
            Setting("Sprites/Icons/Music", "배경음")({
                VolumeSlider("BgmSlider", SoundEntity::SoundKind::Bg).Bind(options.BgmSlider),
            }),
            Setting("Sprites/Icons/Speaker", "효과음")({
                VolumeSlider("EfxSlider", SoundEntity::SoundKind::Efx).Bind(options.EfxSlider),
            }),
            Setting("Sprites/Menu/Hero", "닉네임")({
                TextField("NickNameField", "3~15자", kNicknameLetters).Bind(options.NickNameField),
                TextButton("ChangeNickB", "변경", Hue::Blue)
                    .Width(200)
                    .Bind(options.ChangeNickB)
                    .OnClick(options, &OptionP::OnClickChangeNickNameB),
            }),
            Setting("Sprites/Icons/Coupon", "쿠폰")({
                TextField("CouponField", "쿠폰 코드", kCouponLetters).Bind(options.CouponField),
                TextButton("GetCouponItemB", "받기", Hue::Green)
                    .Width(200)
                    .Bind(options.GetCouponItemB)
                    .OnClick(options, &OptionP::OnClickGetCouponB),
            }),
            Row().Background("Well").Height(96).Pad({32, 0, 32, 0})({
                Caption("사용자 ID").FontSize(38).Ink(theme::kMuted).Left().Width(220),
                Label("UserIdTxt").Plain().FontSize(38).Right().Bind(options.UserIdTxt),
            }),
            Row().Height(130)({
                TextButton("OnClickQuit", "게임 종료", Hue::Red).OnClick(options, &OptionP::OnClickQuit),
                TextButton("OnClickOffAllUiP", "확인").OnClick(Ui(), &PlayUiManager::OnClickOffAllUiP),
            }),
        });
}

}  // namespace scenes
