/*
 * Builds the play screen's standing widgets: balances, the stage and monster bar, toasts, side
 * buttons, chat, damage readouts and the menu. BuildHud first loads the shared pictures into
 * PlayUiManager, then creates the widgets and binds them to the same object's fields. Clicks go to
 * its handlers or through it to the ranking, option and chat windows. Other panel builders depend
 * on this one having run, because they read those pictures and attach badges to the menu buttons.
 */
#include "battle/FieldEffects.h"
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "screens/menus/ChatP.h"
#include "screens/menus/OptionP.h"
#include "screens/menus/RankingP.h"
#include "ui/Kit.h"
#include "ui/UiBaseComponent.h"

namespace scenes {

using namespace kit;

namespace {

// The bars at the screen's top and bottom reach this far beyond it, which hides their corners.
constexpr float kBleed = 60;

// Appends to the lists without clearing them, so a second call would double the entries. The
// mercenary panel reads RewardFrames and RuneEmptySlotImg while it builds its widgets, so they
// must be loaded by then.
void SetPictures(PlayUiManager& ui) {
    // The place in the list is the grade's index: N is 0, SR is 2 and LR is 5.
    for (const std::string grade : {"N", "R", "SR", "SSR", "UR", "LR"}) {
        ui.RewardFrames.push_back(LoadSprite("Sprites/Ui/Frame_" + grade));
    }
    // Order matters here as well: Gold becomes 0, Equip 2 and Artifact 7, which puts the spear at
    // 8.
    for (const std::string goods :
         {"Gold", "Cash", "Equip", "Rune", "Mercenary", "Pet", "RefreshTicket", "Artifact"}) {
        ui.GoodsSprites.push_back(LoadSprite("Sprites/Goods/" + goods));
    }
    // Last comes the calendar's weapon, which would otherwise look like a single equipment point.
    ui.GoodsSprites.push_back(LoadSprite("Sprites/Equipment/Spear_SR"));
    // Lands at 9. Another name in the loop above would shift both this entry and the spear.
    ui.GoodsSprites.push_back(LoadSprite("Sprites/Goods/Skill"));
    ui.RuneEmptySlotImg = LoadSprite("Sprites/Ui/Frame_Empty");
}

// Everything scales with the height: at 98 the icon is 104 and the text 58.8, at 70 they are 76
// and 42. The left margin equals the icon's size, which keeps long amounts off it.
Element Balance(std::string_view name, const std::string& goods, Text*& field, float height) {
    return Stack().Background("Pill").Height(height)({
        Icon("Sprites/Goods/" + goods, height + 6).At(kLeft, -4),
        Label(name, "0").Heading().FontSize(height * 0.6f).Right().Margin({height + 6, 0, 24, 0}).Bind(field),
    });
}

// The negative margins push the panel 60 past the left, top and right edges, and the padding adds
// the same 60 back. The content thus starts 88 - 60 = 28 from the sides and 16 from the top of the
// screen.
Element CurrencyBar(PlayUiManager& ui) {
    constexpr float kMain = 98;
    constexpr float kPoints = 70;
    return Column("Currencies")
        .Background("Panel")
        .Margin({-kBleed, -kBleed, -kBleed, theme::kCurrencyRegion.bottom})
        .Pad({kBleed + 28, kBleed + 16, kBleed + 28, 0})
        .Gap(14)({
            Row().Height(kMain).Gap(24)({
                Balance("GoldTxt", "Gold", ui.GoldTxt, kMain).Ink(theme::kGold).Grow(1.53f),
                Balance("CashTxt", "Cash", ui.CashTxt, kMain).Ink(Color::Hex(0x9fe6ff)),
            }),
            Row().Height(kPoints).Gap(18)({
                Balance("MercenaryPTxt", "Mercenary", ui.MercenaryPTxt, kPoints),
                Balance("EquipPTxt", "Equip", ui.EquipPTxt, kPoints),
                Balance("ArtifactPTxt", "Artifact", ui.ArtifactPTxt, kPoints),
                Balance("PetPTxt", "Pet", ui.PetPTxt, kPoints),
                Balance("SkillPTxt", "Skill", ui.SkillPTxt, kPoints),
            }),
        });
}

// One slider serves both kinds of monster: the sword frame is visible at first, the boss frame
// with its skulls is hidden. The health text comes last in the slider, so it lies over either
// frame.
Element MonsterBar(PlayUiManager& ui) {
    return Column()
        .Size(960, 150)
        .At(kTop, 0, -244)
        .Gap(4)({
            Stack().Height(72)({
                Picture({}, "Sprites/Effects/NamePlate").Size(900, 150),
                Label("StageText").Heading().FontSize(50).Width(780).Bind(ui.StageText),
            }),
            Bar("MonsterHpSlider", Hue::Red)
                .Height(66)
                .Bind(ui.MonsterHpSlider)({
                    Stack("NormalMonsterSkilderFrame")
                        .Bind(ui.NormalMonsterSkilderFrame)({
                            Icon("Sprites/Icons/Sword", 92).At(kLeft, -44),
                        }),
                    Stack("BossSliderFrame")
                        .Bind(ui.BossSliderFrame)
                        .Hidden()({
                            Stack().Background("Highlight").Margin(-18),
                            Icon("Sprites/Icons/Skull", 116).At(kLeft, -64),
                            Icon("Sprites/Icons/Skull", 116).At(kRight, 64),
                        }),
                    Label("HpTxt").Heading().Ink({}).Bind(ui.HpTxt),
                }),
        });
}

Element Readout(std::string_view name, std::string_view caption, std::string_view icon, Text*& field) {
    return Row()
        .Background("Pill")
        .Size(452, 68)
        .Pad({14, 0, 24, 0})
        .Gap(8)({
            Icon(icon, 54),
            Caption(caption).FontSize(theme::kSmall).Ink(theme::kMuted).Left().Width(170),
            Label(name, "0").Heading().Right().Bind(field),
        });
}

// Three rows of 68 and two gaps of 8 take 220 of the 230, so a fourth row needs a taller column.
Element Readouts(PlayUiManager& ui) {
    return Column()
        .Size(452, 230)
        .At(kBottomLeft, 24, 240)
        .Gap(8)
        .Justify(1)({
            Readout("HeroDpsTxt", "영웅 DPS", "Sprites/Menu/Hero", ui.HeroDpsTxt).Hidden(),
            Readout("HeroTapDmgTxt", "탭 데미지", "Sprites/Icons/Tap", ui.HeroTapDmgTxt),
            Readout("AutoDpsTxt", "용병 DPS", "Sprites/Icons/Sword", ui.AutoDpsTxt),
        });
}

// The field receives the button, and the click handler is left to the caller. HeroB and mercenaryB
// are used again later, when their panels put a badge on them.
Element MenuButton(std::string_view name, const std::string& icon, std::string_view caption, Button*& field) {
    return BareButton(name)
        .Background("MenuButton")
        .Bind(field)({
            Icon("Sprites/Menu/" + icon, 118).At(kTop, 0, 4),
            Caption(caption).Heading().At(kBottom, 0, 20),
        });
}

Element MenuBar(PlayUiManager& ui) {
    using Ui = PlayUiManager;
    // Mirrors the currency bar at the other end: it reaches 60 past the left, right and bottom
    // edges, and the padding takes that back, leaving 16 at the sides and 8 at the bottom.
    return Row("Menu")
        .Background("Panel")
        .Blocks()
        .Margin({-kBleed, theme::kMenuRegion.top, -kBleed, -kBleed})
        .Pad({kBleed + 16, 26, kBleed + 16, kBleed + 8})
        .Gap(12)({
            MenuButton("HeroB", "Hero", "영웅", ui.HeroB).OnClick(ui, &Ui::OnClickHeroP),
            MenuButton("mercenaryB", "Mercenary", "용병", ui.mercenaryB).OnClick(ui, &Ui::OnClickMercenaryP),
            MenuButton("PetB", "Pet", "펫", ui.PetB).OnClick(ui, &Ui::OnClickPetP),
            MenuButton("ArtifactB", "Artifact", "유물", ui.ArtifactB).OnClick(ui, &Ui::OnClickArtifactP),
            MenuButton("QuestB", "Quest", "퀘스트", ui.QuestB).OnClick(ui, &Ui::OnClickQeustP),
            MenuButton("ShopB", "Shop", "상점", ui.ShopB).OnClick(ui, &Ui::OnClickShopP),
        });
}

Element SideButton(std::string_view name, const std::string& icon, Button*& field) {
    return BareButton(name)
        .Background("MenuButton")
        .Size(122)
        .Bind(field)({
            Icon("Sprites/Menu/" + icon, 88).At(kCentre, 0, 3),
        });
}

// They end where the chest panel does, which covers them whole.
Element SideButtons(PlayUiManager& ui) {
    // Three buttons of 122 and two gaps of 10 fill the 386 exactly. The lambdas read rankingP and
    // optionP at the click, so those windows may be built after the HUD.
    return Column()
        .Size(122, 386)
        .At(kTopRight, -24, -476)
        .Gap(10)({
            SideButton("RankB", "Ranking", ui.RankB).OnClick([&ui] { ui.rankingP->OnClickRank(); }),
            SideButton("PostB", "Post", ui.PostB).OnClick(ui, &PlayUiManager::OnClickPostBoxP),
            SideButton("OptionB", "Option", ui.OptionB).OnClick([&ui] { ui.optionP->OnClickOptionP(); }),
        });
}

Element ChatButton(PlayUiManager& ui) {
    // As with the side buttons, chatP is read only at the click. The icon ends at 16 + 80 = 96,
    // and the text starts at 108 to stay clear of it.
    return BareButton("ChatB")
        .Background("Pill")
        .Size(456, theme::kFingertip)
        .At(kTopLeft, 24, -758)
        .OnClick([&ui] { ui.chatP->OnClickLoginToChat(); })({
            Icon("Sprites/Menu/Chat", 80).At(kLeft, 16),
            Label("LastMessageTxt", "채팅").Plain().FontSize(theme::kSmall).Left().Margin({108, 0, 20, 0}),
        });
}

// A window on the head of the queue: up to eleven toasts wait, but only three take up the screen. It lies
// between the stage line and the chat button, apart from both, and the toast that leaves fades out within it.
Element ToastColumn(PlayUiManager& ui) {
    const Element window = Stack().Size(480, 300).At(kTopLeft, 12, -404)({
        // Toasts hang from its centre, the first one a whole toast below it.
        Stack("ToastPopupTr").Size(480, 700).At(kCentre, 0, 200).Bind(ui.ToastPopupTr),
    });
    // The inner stack is 700 high and centred 200 above the window's centre, so its lower edge, at
    // 200 - 350 = -150, meets the window's. The upper 400 stick out, and toasts there would show
    // without clipping.
    window.node().clipsChildren = true;
    return window;
}

Element CloseAllTab(PlayUiManager& ui) {
    // Distance from the top of the canvas to the middle of the gap between the chest region's
    // lower edge and the panel region's upper edge.
    const float gapCentre = (kCanvasHeight - theme::kChestRegion.bottom + theme::kPanelRegion.top) / 2;
    // The position counts from the top edge, hence the half height: with a middle at 800 and a
    // height of 100 the offset is 50 - 800 = -750, so the button spans 750 to 850.
    return ColorButton("UIPXb", Hue::Purple)
        .Size(300, theme::kFingertip)
        .At(kTop, 0, theme::kFingertip / 2 - gapCentre)
        .OnClick(ui, &PlayUiManager::OnClickOffAllUiP)
        .Bind(ui.UIPXb)
        .Hidden()({Caption("모두 닫기").Heading().Ink({})});
}

// The close button is needed to create the dialog, and its handler needs the component that With
// attaches to the dialog, so the handler can be connected only afterwards.
Element SparePopup(PlayUiManager& ui) {
    const Element close = CloseButton("OnClickXUiObj");
    UiBaseComponent* base = nullptr;
    const Element popup = Dialog("PopUpUi", "알림", {1100, 0}, close).With(base).Bind(ui.PopUpUi).Hidden();
    close.OnClick(*base, &UiBaseComponent::OnClickXUiObj);
    return popup({Caption("새로운 소식이 없습니다.").Height(200)});
}

}  // namespace

void BuildHud(const PlayLayers& layers) {
    PlayUiManager& ui = Ui();
    SetPictures(ui);
    // Wraps the existing layer node, so the widgets become its direct children. Later children lie
    // over earlier ones, which is why the touch button comes first: placed further down, it would
    // cover the controls before it.
    Element(layers.hud)({
        BareButton("TouchScreenButton").With<UiTouchEffect>().Bind(ui.TouchScreenButton),
        Stack("TouchUiEffect").Bind(ui.TouchUiEffect).Hidden(),
        ToastColumn(ui),
        CurrencyBar(ui),
        MonsterBar(ui),
        SideButtons(ui),
        ChatButton(ui),
        Readouts(ui),
        MenuBar(ui),
        CloseAllTab(ui),
    });
    SparePopup(ui).Into(layers.dialogs);
}

}  // namespace scenes
