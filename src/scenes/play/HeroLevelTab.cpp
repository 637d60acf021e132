/*
 * Builds the level tab of the hero panel: a status card with the level button, a row of summaries
 * of what is equipped, and two rebirth boxes. Texts, pictures and buttons are bound into HeroP or
 * into the rebirth component of each box, and nearly all of them are filled in later by other
 * code. A small component on the tab tells HeroP to redraw whenever the tab becomes active. The
 * badge on the normal rebirth button comes last, as it needs a button that exists only once its
 * box is built.
 */
#include <span>

#include "frame/Game.h"
#include "items/Rebirth.h"
#include "scenes/play/HeroPanelParts.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/LvUpComponent.h"

namespace scenes {

using namespace kit;

namespace {

constexpr float kSummarySide = 84;
// Each caption row has this height and no gap, so the captions keep step with the lines of the
// amounts text. At a font size of 32 a row would be 40 and the seven rows 280. Changing the factor
// without the text's own line spacing would make the two columns drift apart.
constexpr float kPreviewPitch = theme::kSmall * 1.25f;  // from one line of a text to the next

struct PreviewLine {
    const char* icon;
    const char* caption;
};

// In the order of the lines of a rebirth box's preview.
constexpr PreviewLine kPreviewLines[] = {
    {"Sprites/Goods/Artifact", "유물포인트"}, {"Sprites/Goods/Mercenary", "용병포인트"},
    {"Sprites/Goods/Equip", "장비포인트"},    {"Sprites/Goods/Rune", "룬포인트"},
    {"Sprites/Goods/Pet", "펫포인트"},        {"Sprites/Goods/Gold", "코인"},
    {"Sprites/Icons/Skull", "시작 스테이지"},
};

// The menu and the tutorial show the level tab without pressing its button.
class RedrawsLevelTab final : public Component {
public:
    // Goes through Ui().heroP, which must be set by the time the tab is first enabled.
    void OnEnable() override { Ui().heroP->OnLvInfoShown(); }
};

Element Total(std::string_view icon, std::string_view caption, std::string_view name, Text*& field) {
    return Row().Height(48).Gap(10)({
        Icon(icon, 48),
        Caption(caption).FontSize(36).Ink(theme::kMuted).Left().Width(220),
        Label(name).Right().Bind(field),
    });
}

Element LevelUpButton(HeroP& hero) {
    // The button carries LvUpComponent as well as a click handler, and its face, price and badge
    // are all children of the button itself.
    return ColorButton("OnClickUpgradeLv", Hue::Green)
        .With<LvUpComponent>()
        .OnClick(hero, &HeroP::OnClickUpgradeLv)
        .Width(340)
        .Gap(2)({
            Caption("레벨 업").Heading().FontSize(40).Ink({}),
            Label("LvUpButtonTxt").Heading().FontSize(60).Ink({}).Bind(hero.LvUpButtonTxt),
            Row()
                .Background("Pill")
                .Height(60)
                .Pad({14, 0, 20, 0})
                .Gap(4)({
                    Icon("Sprites/Goods/Gold", 50),
                    Label("LvUpCostTxt", "-").Ink(theme::kGold).Bind(hero.LvUpCostTxt),
                }),
            Badge("LvUpBNewIcon").Bind(hero.LvUpBNewIcon),
        });
}

Element Status(HeroP& hero) {
    // The three parts stand side by side: the picture, the name with the totals, and the level
    // button. Only the portrait and the button have a fixed width, and the middle column has none
    // set.
    return Card().Height(270)({
        Stack().Width(240)({
            Icon("Sprites/Ui/Glow", 280).Tint(theme::kGold.WithAlpha(0.55f)),
            Icon("Sprites/01.Mercenary/01", 250),
        }),
        Column().Gap(4).Justify(0.5f)({
            Row().Height(68).Gap(8)({
                Label("NickNameTxt")
                    .Plain()
                    .Heading()
                    .FontSize(theme::kLarge)
                    .Ink(theme::kGold)
                    .Left()
                    .Bind(hero.NickNameTxt),
                Icon("Sprites/Menu/Rebirth", 52),
                Label("RebirthButtonTxt").FontSize(36).Width(150).Right().Bind(hero.RebirthButtonTxt),
            }),
            Total("Sprites/Icons/Tap", "탭 데미지", "TotalTapDmgTxt", hero.TotalTapDmgTxt),
            Total("Sprites/Icons/Sword", "용병 DPS", "TotalMercenaryDpsTxt", hero.TotalMercenaryDpsTxt),
            Total("Sprites/Goods/Gold", "코인 획득량", "TotalGetCoinTxt", hero.TotalGetCoinTxt),
        }),
        LevelUpButton(hero),
    });
}

// Sockets for a summary's pictures. An empty one shows the hint of what belongs there.
Element Sockets(std::string_view name, std::span<Image*> pictures, std::vector<std::string_view> hints) {
    // Makes one hint per picture by repeating the last one: a single plus sign with three pictures
    // becomes three plus signs, while the four equipment hints serve one slot each. The list must
    // hold at least one hint, because back() on an empty vector is undefined.
    hints.resize(pictures.size(), hints.back());
    // Each socket is 84 wide with a gap of 4 between neighbours, and the last gap is taken off
    // again. Four sockets give 4 * 88 - 4 = 348, and one gives 84.
    const Element sockets = Row().Size(pictures.size() * (kSummarySide + 4) - 4, kSummarySide).Gap(4);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // The bound picture is added after the hint and lies over it. Bind writes into the span,
        // so the span has to cover the component's real fields and not a copy of them.
        sockets.Add(Icon("Sprites/Ui/Frame_Empty", kSummarySide)({
            Icon(hints[i], 46).Tint(Color{}.WithAlpha(0.55f)),
            Picture(name).Margin(3).Bind(pictures[i]),
        }));
    }
    return sockets;
}

Element Summary(Element surface, Element caption, Element sockets) {
    // The share of the row follows the width of the sockets: 348 + 30 = 378 for four sockets
    // against 84 + 30 = 114 for one. The sockets must have their size already, which Sockets sets
    // before it returns.
    surface.Grow(sockets.node().GetBox().size.x + 30).Pad({12, 6, 12, 18}).Gap(4).Justify(0.5f);
    return surface({caption.FontSize(theme::kSmall), sockets});
}

Element Summaries(HeroP& hero) {
    constexpr std::string_view kPlus = "Sprites/Icons/Plus";
    // The five summaries share the row by the number of their sockets. The pet has a single
    // picture field, so a span of length 1 is made from its address to let it use Sockets like the
    // arrays. The pet and skill summaries are buttons, and the other three are plain wells.
    return Row().Height(166).Gap(8)({
        Summary(Well(), Caption("장비"),
                Sockets("CurrentEquipEquipmentImgs", hero.CurrentEquipEquipmentImgs,
                        {"Sprites/Icons/Slot_Weapon", "Sprites/Icons/Slot_Helmet", "Sprites/Icons/Slot_Armor",
                         "Sprites/Icons/Slot_Gloves"})),
        Summary(Well(), Caption("룬"),
                Sockets("CurrentEquipRuneImgs", hero.CurrentEquipRuneImgs, {"Sprites/Icons/Slot_Rune"})),
        Summary(Well(), Label("SetArtifactInfoTxt").Bind(hero.SetArtifactInfoTxt),
                Sockets("CurrentBestArtifactImgs", hero.CurrentBestArtifactImgs, {""})),
        Summary(ColorButton("OnClickPetSummary", Hue::Blue).OnClick(hero, &HeroP::OnClickPetSummary),
                Caption("펫").Heading(), Sockets("CurrentpetImg", {&hero.CurrentpetImg, 1}, {kPlus})),
        Summary(ColorButton("OnClickSkillSummary", Hue::Blue).OnClick(hero, &HeroP::OnClickSkillSummary),
                Caption("스킬 배우기").Heading(),
                Sockets("CurrentEquipSkillIconImgs", hero.CurrentEquipSkillIconImgs, {kPlus})),
    });
}

// The amounts are one text, whose lines stand beside the fixed captions.
Element RebirthPreview(RebirthUiComponent& box) {
    // Made first because the height of its box sets the height of the whole row further down. The
    // number of lines comes from kPreviewLines, so a new entry there also makes room for its
    // amount, but the text written into it must gain a line too.
    const Element amounts =
        Label("Data_TimeRebirth_Reward_Text").FontSize(theme::kSmall).Lines(std::size(kPreviewLines));
    const Element captions = Column().Gap(0).Justify(0.5f);
    for (const PreviewLine& line : kPreviewLines) {
        captions.Add(
            Row()
                .Height(kPreviewPitch)
                .Gap(10)({Icon(line.icon, 42), Caption(line.caption).FontSize(theme::kSmall).Left()}));
    }
    // The amounts label already exists, and it is aligned, coloured and bound only as it is placed
    // here.
    return Row()
        .Height(amounts.node().GetBox().size.y)
        .Pad({40, 0, 40, 0})({
            captions,
            amounts.Right().Ink(theme::kGold).Bind(box.Data_TimeRebirth_Reward_Text),
        });
}

Element RebirthBox(std::string_view name, Hue hue, std::string_view costIcon, RebirthUiComponent*& field) {
    // With creates the component and stores it in the HeroP field passed by reference. The
    // bindings below and the badge in HeroLevelTab both depend on this.
    const Element surface = Well(name).With(field);
    RebirthUiComponent& box = *field;
    return surface.Pad({18, 16, 18, 16})
        .Gap(0)({
            Label("TipTxt").FontSize(32).Lines(2).Ink(theme::kMuted).Bind(box.TipTxt),
            Spacer(),
            RebirthPreview(box),
            Spacer(),
            ColorButton("RebirthButton", hue)
                .Height(156)
                .Bind(box.RebirthButton)({
                    Label("RebirthUpButtonTxt").Heading().FontSize(48).Ink({}).Bind(box.RebirthUpButtonTxt),
                    Row()
                        .Background("Pill")
                        .Size(360, 52)
                        .Pad({16, 0, 16, 0})
                        .Gap(0)({
                            Picture("costImgObj", costIcon).Size(46).Bind(box.costImgObj),
                            Label("NeedCostTxt").FontSize(36).Bind(box.NeedCostTxt),
                        }),
                }),
        });
}

}  // namespace

Element HeroLevelTab(HeroP& hero) {
    // The two rebirth boxes come from the same function and differ in name, colour, cost icon and
    // the HeroP field they fill.
    const Element tab =
        Column("LvInfoP")
            .With<RedrawsLevelTab>()
            .Bind(hero.LvInfoP)
            .Gap(12)({
                Status(hero),
                Summaries(hero),
                Row().Gap(12)({
                    RebirthBox("NormalRebirthUi", Hue::Gold, "Sprites/Icons/Clock", hero.NormalRebirthUi),
                    RebirthBox("SpeicalRebirthUi", Hue::Purple, "Sprites/Goods/Cash", hero.SpeicalRebirthUi),
                }),
            });
    // Must follow the statement above, which sets both NormalRebirthUi and its RebirthButton. Only
    // the normal box gets this badge.
    Badge("RebirthBNewIcon").Bind(hero.RebirthBNewIcon).Into(hero.NormalRebirthUi->RebirthButton->node());
    return tab;
}

}  // namespace scenes
