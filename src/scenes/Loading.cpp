/*
 * Builds the loading screen: a backdrop with a hint, a progress bar and a status line at the
 * bottom. The layout only sets starting texts; LoadingSystem receives pointers to the parts
 * through Bind.
 */
#include "frame/LoadingSystem.h"
#include "scenes/Scenes.h"
#include "ui/Kit.h"

namespace scenes {

void BuildLoading(Node& root) {
    using namespace kit;
    // Must exist before the canvas is laid out, because the Bind calls write into its fields.
    auto& loading = root.AddChild("LoadingSystem").Add<LoadingSystem>();

    Canvas(root)({
        Picture("Backdrop", "Sprites/Title/Loading"),
        Column().Width(1200).Fit().Gap(28).At(kBottom, 0, 110)({
            Label("DescTxt", "몬스터는 용병이 쓰러뜨리고, 화면을 탭하면 골드가 쌓입니다.")
                .FontSize(44)
                .Bind(loading.DescTxt),
            Bar("progressBar", Hue::Gold)
                .Height(80)
                .Bind(loading.progressBar)({
                    Label("LoadingperTxt", "0%")
                        .Heading()
                        .FontSize(theme::kLarge)
                        .Bind(loading.LoadingperTxt),
                }),
            Label("AnnounceTxt", "모험을 준비하는 중")
                .Heading()
                .FontSize(theme::kLarge)
                .Ink(theme::kGold)
                .Bind(loading.AnnounceTxt),
        }),
    });
}

}  // namespace scenes
