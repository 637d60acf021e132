/*
 * Builds the roulette panels, one template instance per kind, which differ only in component type,
 * name, title and picture word. RoulettePanel attaches the component first, then binds the widgets
 * straight into its fields and the clicks to its methods, and sets the prices last. BoxButton and
 * PriceLines supply the parts that the box buttons share.
 */
#include "scenes/play/Roulettes.h"

#include "items/Roulettes.h"

namespace scenes {
namespace {

using namespace kit;

// The caption sits in a row with the picture, while the marker is a sibling of that row and so
// takes no room from it.
Element BoxButton(std::string_view handlerName, const std::string& picture, Hue hue, Element caption,
                  Element marker) {
    // Set explicitly, so the marker starts active whatever state it was built in.
    marker.node().SetActive(true);
    return ColorButton(handlerName, hue)({Row().Gap(8)({Icon(picture, 130), caption}), marker});
}

Element PriceLines(std::string_view title, std::string_view name, const std::string& coin, Text*& price) {
    return Column().Gap(0).Justify(0.5f)({Label({}, title).Heading().Left(), Amount(name, coin).Bind(price)});
}

// `art` is the kind's word in the paths of its pictures.
template <class Kind>
Element RoulettePanel(std::string_view name, std::string_view title, const std::string& art) {
    // With fills this pointer when it attaches the component, so it can be dereferenced only after
    // the next statement.
    Kind* kind = nullptr;
    const Element root = Well(name).Fit().With(kind);
    Roulette& roulette = *kind;
    // For "Equip" the buttons use Sprites/Chests/Equip_Free, Equip_Point and Equip_Cash, and the
    // amounts share Sprites/Goods/Equip.
    const std::string chest = "Sprites/Chests/" + art;
    const std::string coin = "Sprites/Goods/" + art;
    root({
        Row().Height(64)({
            Caption(title).Heading().FontSize(theme::kLarge).Ink(theme::kGold).Left(),
            Amount("PointTxt", coin).Width(260).Bind(roulette.PointTxt),
        }),
        Row().Height(170)({
            BoxButton("OnClickFreeBox", chest + "_Free", Hue::Green, Label({}, "무료 상자").Heading().Left(),
                      Badge("FreeBoxNewIcon").Bind(roulette.FreeBoxNewIcon))
                .OnClick(roulette, &Roulette::OnClickFreeBox),
            BoxButton("OnClickABox", chest + "_Point", Hue::Blue,
                      PriceLines("A 상자", "AGradePriceTxt", coin, roulette.AGradePriceTxt),
                      Badge("ABoxNewIcon").Bind(roulette.ABoxNewIcon))
                .OnClick(roulette, &Roulette::OnClickABox),
            BoxButton("OnClickSBox", chest + "_Cash", Hue::Purple,
                      PriceLines("S 상자", "SGradePriceTxt", coin, roulette.SGradePriceTxt),
                      Badge("SBoxNewIcon").Bind(roulette.SBoxNewIcon))
                .OnClick(roulette, &Roulette::OnClickSBox),
        }),
    });
    // Comes after the layout, because the price texts are null until Bind has filled them.
    roulette.SetPrices();
    return root;
}

}  // namespace

Element RoulettePanels() {
    return Column().Fit()({
        RoulettePanel<RulletEquipInfo>("RulletEquipInfo", "장비 룰렛", "Equip"),
        RoulettePanel<RulletRuneInfo>("RulletRuneInfo", "룬 룰렛", "Rune"),
        RoulettePanel<MercenaryRulletInfo>("MercenaryRulletInfo", "용병 룰렛", "Mercenary"),
        RoulettePanel<RulletPetInfo>("RulletPetInfo", "펫 룰렛", "Pet"),
        RoulettePanel<RulletArtifactInfo>("RulletArtifactInfo", "유물 룰렛", "Artifact"),
    });
}

}  // namespace scenes
