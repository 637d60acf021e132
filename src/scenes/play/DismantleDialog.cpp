/*
 * Builds the dialog for dismantling items, together with the popup that asks for confirmation.
 * TrashP is created with the dialog and takes every button press, and the lists, notes and panels
 * are bound into its fields. The popup is made last and placed inside the dialog.
 */
#include "frame/Game.h"
#include "scenes/play/HeroPanelParts.h"
#include "screens/hero/TrashP.h"
#include "ui/UiBaseComponent.h"

namespace scenes {

using namespace kit;

namespace {

Element Confirmation(TrashP& trash) {
    // Starts hidden and is bound to SelectAnnounceUi, through which TrashP can show it. Both
    // answers go back to the same component.
    return Popup("SelectAnnounceUi", {1080, 0})
        .Hidden()
        .Bind(trash.SelectAnnounceUi)({
            Icon("Sprites/Menu/Trash", 180),
            Caption("담은 아이템을 분해할까요?").Heading().FontSize(60),
            Caption("분해한 아이템은 되돌릴 수 없고,\n돌려받는 포인트도 없습니다.").Lines(2).Ink(theme::kBad),
            Row().Height(130).Gap(24)({
                TextButton("OnClickNoB", "아니요", Hue::Gray).OnClick(trash, &TrashP::OnClickNoB),
                TextButton("OnClickYesB", "예", Hue::Red).OnClick(trash, &TrashP::OnClickYesB),
            }),
        });
}

}  // namespace

Element DismantleDialog() {
    // The close button is needed to make the dialog, while TrashP comes into being with the
    // dialog. Its handler is therefore added two statements later, and it is the same one as for
    // the popup's "no".
    const Element close = CloseButton("CloseB");
    const Element dialog =
        Dialog("TrashP", "분해", {1300, 1760}, close).With(Ui().trashP).With<UiBaseComponent>();
    TrashP& trash = *Ui().trashP;
    close.OnClick(trash, &TrashP::OnClickNoB);
    // TrashPanel is the dialog's own node, so showing or hiding it affects everything inside, the
    // popup included.
    dialog.Hidden().Bind(trash.TrashPanel)({
        Caption("분해할 아이템을 담아 주세요. 착용 중인 아이템은 보이지 않습니다.")
            .FontSize(36)
            .Ink(theme::kMuted),
        Stack().Background("Well")({
            ScrollList("TrashGridTr").Margin(14).Gap(10).BindContent(trash.TrashGridTr),
            EmptyNote("EmptyUi", "Sprites/Menu/Trash", "분해할 아이템이 없습니다.").Bind(trash.EmptyUi),
        }),
        TextButton("OnClickRemoveSelectB", "분해하기", Hue::Red)
            .Size(560, 140)
            .OnClick(trash, &TrashP::OnClickRemoveSelectB),
    });
    Confirmation(trash).Into(dialog);
    return dialog;
}

}  // namespace scenes
