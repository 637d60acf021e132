/*
 * Builds the artifact panel, its info dialog and the template for one artifact's card.
 * BuildArtifactPanel registers the template, creates the window, binds its two sections, for owned
 * and unfinished artifacts, and only then lets the panel set its content. The dialog and the menu
 * badge are attached last, and their pointers are stored in the panel.
 */
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "scenes/play/CardParts.h"
#include "screens/menus/ArtifactP.h"
#include "ui/UiBaseComponent.h"

namespace scenes {

using namespace kit;
using namespace cards;

namespace {

Node& MakeArtifactCard() {
    // Filled by With below; the sprites and the Bind calls depend on it.
    MyArtifactUi* artifact = nullptr;
    const Element card = Card().Height(kHeight).With(artifact);
    // The card carries the sprites of its states, so its look can change without loading them by
    // name again.
    artifact->AbleBg = LoadSprite("Sprites/Ui/Row");
    artifact->DisableBg = LoadSprite("Sprites/Ui/Well");
    artifact->DisableFrame = LoadSprite("Sprites/Ui/Frame_Empty");
    return card.Bind(artifact->Bg)({
        BareButton("OnClickArtifact")
            .Size(kPictureSide)
            .Bind(artifact->InfoB)({
                ItemTile(artifact->Frame, artifact->ArtifactImg, kPictureSide),
            }),
        Column().Gap(2).Justify(0.5f)({
            Headline("ArtifactnameTxt", artifact->ArtifactnameTxt, "ArtifactLvTxt", artifact->ArtifactLvTxt),
            Label("ArtifactDpsTxt").Ink(theme::kGood).Left().Bind(artifact->ArtifactDpsTxt),
            PieceBar("ArtifactPieceCountSlider", artifact->ArtifactPieceCountSlider, "PieceTxt",
                     artifact->PieceTxt),
        }),
        ActionButton("GetArtifactB", Hue::Green)
            .Bind(artifact->GetArtifactB)({
                ButtonLabel("GetArtifactBTxt").Lines(2).Bind(artifact->GetArtifactBTxt),
            }),
        LevelUpButton("UpgradeB")
            .Bind(artifact->UpgradeB)({
                ButtonLabel({}, "레벨업"),
                Price("UpgradeBTxt", "Sprites/Goods/Artifact", artifact->UpgradeBTxt),
            }),
    });
}

Element InfoDialog(ArtifactInfoP*& info) {
    // Made before the dialog that takes it, and given its handler afterwards, because the handler
    // needs the dialog's node.
    const Element close = CloseButton("CloseB");
    const Element dialog = Dialog("ArtifactInfoP", "유물 정보", {1100, 0}, close);
    dialog.Hidden().With<UiBaseComponent>().With(info);
    // Captures the node itself, since the local `dialog` is gone by the time of a click. The
    // dialog is hidden, not destroyed, and can be shown again.
    close.OnClick([&node = dialog.node()] {
        PlayClick();
        node.SetActive(false);
    });
    // Runs after With(info) has set the pointer that each Bind here goes through.
    return dialog({
        Card().Background("Well").Height(360).Gap(30)({
            Stack().Size(310)({
                Picture({}, "Sprites/Ui/Rays").Tint(theme::kGold.WithAlpha(0.6f)),
                Picture("ArtifactImg").Margin(36).Bind(info->ArtifactImg),
            }),
            Column().Gap(10).Justify(0.5f)({
                Label("ArtifactNameTxt").Heading().FontSize(theme::kTitle).Left().Bind(info->ArtifactNameTxt),
                Amount("DpsTxt", "Sprites/Icons/Sword").Bind(info->DpsTxt),
                Amount("CoinTxt", "Sprites/Goods/Gold").Bind(info->CoinTxt),
                Amount("PieceTxt", "Sprites/Menu/Artifact").Bind(info->PieceTxt),
            }),
        }),
    });
}

}  // namespace

void BuildArtifactPanel(const PlayLayers& layers) {
    Engine::Current().DefineTemplate("Prefabs/MyArtifactUi", MakeArtifactCard);

    const Element window =
        Panel("ArtifactP", "유물", "Sprites/Menu/Artifact", CloseButton("Data_Close_Button"));
    window.With<UiBaseComponent>().With(Ui().artifactP);
    // Taken after With has stored the component in the manager; before that the pointer would not
    // lead to this panel.
    ArtifactP& panel = *Ui().artifactP;
    window.Bind(panel.ArtifactPanel)
        .Into(layers.panels)({
            ScrollList("ArtifactScrollView")
                .Gap(0)
                .Bind(panel.ArtifactScrollView)({
                    Section("보유한 유물", "GetArtifactTr", panel.GetArtifactTr),
                    Section("조각을 모으는 중", "UnGetArtifactTr", panel.UnGetArtifactTr),
                }),
        });
    // Comes after the layout, so that the scroll view and both sections are already bound.
    panel.SetContent();
    // Goes to the dialogs layer, which lies in front of the panels, so the dialog covers the list.
    InfoDialog(panel.artifactInfoP).Into(layers.dialogs);
    // Needs the menu's button, so the part that sets Ui().ArtifactB must be built before this one.
    Badge("MainArtifactBNewIcon").Into(Ui().ArtifactB->node()).Bind(panel.MainArtifactBNewIcon);
}

}  // namespace scenes
