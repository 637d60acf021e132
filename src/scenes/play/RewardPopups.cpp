/*
 * Builds the popups that show a boss reward and a finished rebirth, together with the template for
 * one reward tile. Both popups share a banner with light behind it and start hidden. In the boss
 * popup, one component watches the number of tiles and picks the cell size, and another on each
 * tile reads its own size back to scale its caption and shine. The count thus reaches the tiles
 * through the layout alone.
 */
#include "frame/Game.h"
#include "items/BossRewardUi.h"
#include "items/Rebirth.h"
#include "scenes/Scenes.h"
#include "scenes/Sunburst.h"
#include "ui/Kit.h"

namespace scenes {
namespace {

using namespace kit;

constexpr Vec2 kTileSize{290, 340};
constexpr Vec2 kLoneTileSize{760, 540};
constexpr float kCaptionSize = 38;
constexpr float kLoneCaptionSize = 60;
// A name over its amount, as the kit lays out two lines. The margin keeps neighbours' names apart.
constexpr float kCaptionHeight = 2 * 1.3f;
constexpr float kCaptionMargin = 24;
constexpr float kMostListHeight = 1250;

// Lets a tile spring up, and sizes its caption and shine to the cell that it was given.
class TileLook final : public Component {
public:
    void LateUpdate() override {
        const RewardFrameUi& tile = *node().Get<RewardFrameUi>();
        // The exact comparison relies on the grid giving the tile the very kLoneTileSize that
        // FitsTiles set as its cell size.
        const bool isLone = node().Size() == kLoneTileSize;
        Text& caption = *tile.CountTxt;
        caption.style.size = isLone ? kLoneCaptionSize : kCaptionSize;
        // Two lines at 1.3 each: size 38 gives 98.8 and a lone tile's 60 gives 156. The height is
        // set only when it differs, so a settled tile is left alone.
        if (caption.node().Size().y != caption.style.size * kCaptionHeight) {
            caption.node().SetHeight(caption.style.size * kCaptionHeight);
        }
        tile.Halo->node().flourish.scale = isLone ? 1.3f : 1;
    }
    void OnEnable() override {
        tween::Custom(*this, 0.3f, [this](float t) { node().flourish.scale = t; }).SetEase(Ease::OutBack);
    }
};

// Shows a lone tile large, grows with a run of them, and follows the newest once it has to scroll.
class FitsTiles final : public Component {
public:
    Node* grid = nullptr;

    // No child count is -1, so the next LateUpdate fits again even if the number of tiles is
    // unchanged.
    void OnEnable() override { fittedCount_ = -1; }
    void LateUpdate() override {
        // The exchange stores the new count and returns the old one: going from 1 to 2 tiles
        // compares 1 with 2 and carries on, while the next frame compares 2 with 2 and returns.
        if (std::exchange(fittedCount_, grid->ChildCount()) == grid->ChildCount()) return;
        Layout& layout = *grid->Get<Layout>();
        const bool isLone = fittedCount_ == 1;
        layout.cellSize = isLone ? kLoneTileSize : kTileSize;
        layout.padding.top = isLone ? 90 : 50;  // room for the shine
        grid->InvalidateLayout();
        // Forces the layout now, so that the grid height read on the next line already reflects
        // the new cell size and padding.
        Engine::Current().UpdateLayout();
        node().SetHeight(std::min(grid->Size().y, kMostListHeight));
        node().Get<ScrollView>()->ScrollToEnd();
    }

private:
    int fittedCount_ = -1;
};

Node& RewardTile() {
    RewardFrameUi* tile = nullptr;
    const Element root = Column().Gap(6).With(tile).With<TileLook>();
    root({
        Stack()({
            Sunburst(Color{}.WithAlpha(0)).Margin(-75).Bind(tile->Halo),
            Picture("Frameimg").Bind(tile->Frameimg),
            Picture("ItemImg").Margin(30).Bind(tile->ItemImg),
        }),
        Label("CountTxt")
            .FontSize(kCaptionSize)
            .Lines(2)
            .Top()
            .Margin({kCaptionMargin, 0, kCaptionMargin, 0})
            .Bind(tile->CountTxt),
    });
    tile->CountTxt->style.lastWordApart = true;
    return root.node();
}

// A popup under a banner, with light breaking out from behind it.
Element PrizePopup(std::string_view name, std::string_view title, float width, Color light) {
    const Element popup = Popup(name, {width, 0}).Pad({48, 100, 48, 56}).Hidden()({Ribbon("Title", title)});
    // The shine is added after the ribbon, so it is moved to the first place among the children to
    // lie behind them.
    Sunburst(light).Size(2600).Into(popup).node().SetSiblingIndex(0);
    return popup;
}

void BuildRewardPopup(Node& layer) {
    const Element root = PrizePopup("BossRewardUi", "보상 획득!", 1320, theme::kGold).With(Ui().bossRewardUi);
    BossRewardUi& popup = *Ui().bossRewardUi;
    FitsTiles* fit = nullptr;
    root.Into(layer)({
        ScrollList("RewardList")
            .Height(kTileSize.y)
            .With(fit)({
                Grid("RewardGrid", kTileSize).Justify(0.5f).Bind(popup.RewardGrid),
            }),
        TextButton("OkB", "확인", Hue::Green)
            .Size(480, 140)
            .Bind(popup.OkB)
            .OnClick(popup, &BossRewardUi::OnClickOffBossRewardP),
    });
    // RewardGrid is bound only while the tree above is described, so it is handed over here;
    // FitsTiles needs it before its first LateUpdate.
    fit->grid = popup.RewardGrid;
}

// The grid here has no FitsTiles, so its cells stay 330 by 340 and TileLook does not take a single
// reward for a lone tile.
void BuildRebirthPopup(Node& layer) {
    const Element root =
        PrizePopup("RebirthUi", "환생 완료!", 1160, Color::Hex(0xd9a6ff)).With(Ui().rebirthUi);
    RebirthUi& popup = *Ui().rebirthUi;
    root.Into(layer)({
        Row()
            .Background("Well")
            .Height(200)
            .Pad({60, 0, 70, 0})
            .Gap(30)({
                Icon("Sprites/Menu/Rebirth", 160),
                Caption("환생 횟수").Heading().FontSize(theme::kTitle).Left(),
                Label("RebirthTimeTxt")
                    .Heading()
                    .FontSize(110)
                    .Ink(theme::kGold)
                    .Right()
                    .Bind(popup.RebirthTimeTxt),
            }),
        Grid("RewardGrid", {330, kTileSize.y}).Bind(popup.RewardGrid),
        TextButton("OffB", "다시 모험으로", Hue::Green)
            .Size(560, 140)
            .Bind(popup.OffB)
            .OnClick(popup, &RebirthUi::OnClickOffB),
    });
}

}  // namespace

void BuildRewardPopups(const PlayLayers& layers) {
    Engine::Current().DefineTemplate("Prefabs/RewardFrameUi", RewardTile);
    BuildRewardPopup(layers.popups);
    BuildRebirthPopup(layers.popups);
    // Sits on the layer rather than on the rebirth popup, which starts hidden.
    Ui().rebirthSystem = &layers.popups.Add<RebirthSystem>();
}

}  // namespace scenes
