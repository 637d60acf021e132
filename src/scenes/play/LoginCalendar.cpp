/*
 * Builds the login reward calendar as a dialog and registers the template for a single day's box.
 * BuildLoginCalendar stores the new LoginEventP in the UI manager and binds the grid and buttons
 * to it, while the boxes carry a component of their own.
 */
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "screens/menus/LoginEventP.h"
#include "ui/Kit.h"
#include "ui/UiBaseComponent.h"

namespace scenes {
namespace {

using namespace kit;

Node& DayBox() {
    const Element root = Stack().Background("Row");
    // Add returns the component itself, so its fields can be bound in the statement below without
    // a pointer to fill first.
    LoginEventBoxUi& box = root.node().Add<LoginEventBoxUi>();
    return root({
        Stack("TodayRewardImg")
            .Bind(box.TodayRewardImg)({
                Icon("Sprites/Ui/Rays", 280).Tint(theme::kGold),
                Stack().Background("Highlight").Margin(-8),
            }),
        Label("DateTxt").FontSize(38).Ink(theme::kMuted).At(kTop, 0, -18).Bind(box.DateTxt),
        Picture("ItemImg").Size(140).Bind(box.ItemImg),
        Label("ItemLvTxt").FontSize(theme::kSmall).At(kCentre).Bind(box.ItemLvTxt),
        Label("ItemCountTxt").Heading().FontSize(theme::kLarge).At(kBottom, 0, 16).Bind(box.ItemCountTxt),
        Stack("CompleteImg")
            .Bind(box.CompleteImg)({
                Stack().Background("Well").Tint(Color{}.WithAlpha(0.7f)),
                Icon("Sprites/Icons/Check", 140),
            }),
        // It has no picture of its own, so the days to come are not dimmed for being switched off.
        BareButton("GetBtn").Bind(box.GetBtn),
    });
}

}  // namespace

void BuildLoginCalendar(const PlayLayers& layers) {
    Engine::Current().DefineTemplate("Prefabs/LoginEventUi", DayBox);

    UiBaseComponent* window = nullptr;
    const Element close = CloseButton("OnClickXUiObj");
    const Element dialog = Dialog("LoginEventP", "출석 보상", {1340, 0}, close).With(window);
    // Sets the manager's pointer and the local reference in one step. The component shares the
    // dialog's node with the UiBaseComponent.
    LoginEventP& calendar = *(Ui().loginEventP = &dialog.node().Add<LoginEventP>());
    // Needs both components: the calendar keeps the button, the window component handles its
    // click.
    close.Bind(calendar.CloseB).OnClick(*window, &UiBaseComponent::OnClickXUiObj);

    dialog.Into(layers.dialogs)({
        Caption("매일 오전 9시에 새 보상과 일일 퀘스트가 찾아옵니다.").Ink(theme::kMuted),
        Grid("LoginEventBoxUiGrid", {296, 296}).Justify(0.5f).Bind(calendar.LoginEventBoxUiGrid),
        TextButton("OnClickTodayGetB", "오늘의 보상 받기")
            .Size(720, 140)
            .Bind(calendar.TodayGetB)
            .OnClick(calendar, &LoginEventP::OnClickTodayGetB),
    });
}

}  // namespace scenes
