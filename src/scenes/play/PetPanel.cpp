/*
 * Registers the template for one pet's card and builds the pet window with its three sections.
 * Widgets are bound straight into fields of the MyPetUi and PetP components, so each component is
 * created before the tree that fills it. Content is set last, once the template and the section
 * fields are in place.
 */
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "scenes/play/CardParts.h"
#include "screens/menus/PetP.h"
#include "ui/UiBaseComponent.h"

namespace scenes {

using namespace kit;
using namespace cards;

namespace {

Node& MakePetCard() {
    // With(pet) adds the component and points this variable at it, so pet is null only until the
    // next statement ends; every Bind below writes through it.
    MyPetUi* pet = nullptr;
    const Element card = Card().Height(kHeight).With(pet);
    pet->ReadySpr = LoadSprite("Sprites/Ui/Button_Green");
    pet->NotReadySpr = LoadSprite("Sprites/Ui/Button_Gray");
    return card({
        ItemTile(pet->Frame, pet->PetImg, kPictureSide),
        Column().Gap(6).Justify(0.5f)({
            Headline("PetnameTxt", pet->PetnameTxt, "PetLvTxt", pet->PetLvTxt),
            Row().Height(56).Gap(8)({
                Icon("Sprites/Icons/Tap", 56),
                Label("PetDpsTxt").Ink(theme::kGood).Left().Bind(pet->PetDpsTxt),
                Label("petCoinTxt").Right().Bind(pet->petCoinTxt),
            }),
        }),
        ActionButton("BuyB", Hue::Gray)
            .Bind(pet->BuyB)({
                ButtonLabel({}, "조각 합성"),
                Label("PetBuyBTxt").Ink({}).Bind(pet->PetBuyBTxt),
            }),
        ActionButton("EquipB", Hue::Blue).Bind(pet->EquipB)({ButtonLabel({}, "데려가기")}),
        LevelUpButton("UpgradeB")
            .Bind(pet->UpgradeB)({
                ButtonLabel("PetUpgradeLvTxt").Bind(pet->PetUpgradeLvTxt),
                Price("petUpgradeCoinTxt", "Sprites/Goods/Pet", pet->petUpgradeCoinTxt),
            }),
    });
}

}  // namespace

void BuildPetPanel(const PlayLayers& layers) {
    Engine::Current().DefineTemplate("Prefabs/MyPetUi", MakePetCard);

    const Element window = Panel("PetP", "펫", "Sprites/Menu/Pet", CloseButton("Data_Close_Button"));
    // With fills Ui().petP, so the reference on the next line must not be taken any earlier.
    window.With<UiBaseComponent>().With(Ui().petP);
    PetP& panel = *Ui().petP;
    window.Bind(panel.PetPanel)
        .Into(layers.panels)({
            ScrollList("PetScrollView")
                .Gap(0)({
                    Section("함께하는 펫", "PetEquipedTr", panel.PetEquipedTr),
                    Section("보유한 펫", "PetEquipableTr", panel.PetEquipableTr),
                    Section("아직 만나지 못한 펫", "PetUnGetTr", panel.PetUnGetTr),
                }),
        });
    panel.SetContent();
    // The badge hangs on the menu's own pet button, outside this window, so Ui().PetB must already
    // be set when this runs.
    Badge("MainPetBNewIcon").Into(Ui().PetB->node()).Bind(panel.MainPetBNewIcon);
}

}  // namespace scenes
