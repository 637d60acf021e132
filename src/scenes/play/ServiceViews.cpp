/*
 * Builds the views of the test advert and the test purchase, and the card for a diamond pack. The
 * two views hold no state of their own about what is going on: each frame they ask the service
 * whether it is showing, and switch and fill their widgets to match. Buttons only call the
 * service, so control runs from button to service and comes back through LateUpdate. The build
 * functions must bind all widgets before the first update, since the views use them unchecked.
 */
#include "engine/motion/Figure.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "items/InAppSystem.h"
#include "online/Ads.h"
#include "online/Services.h"
#include "scenes/Scenes.h"
#include "scenes/Sunburst.h"
#include "screens/menus/ShopP.h"
#include "ui/Kit.h"

namespace scenes {
namespace {

using namespace kit;

// Looked up on each call, so no view keeps a reference of its own. Host::instance must be set
// before the first call.
online::AdVideo& Video() {
    return Host::instance->services.GetAdVideo();
}

online::PurchaseSheet& Sheet() {
    return Host::instance->services.GetPurchaseSheet();
}

// Plays the stand-in video: pets hop across the screen one after the other while the time runs out.
class AdVideoView final : public Component {
public:
    // These are filled by BuildAdVideo. The component itself sits on the layer and not on this
    // screen, so hiding the screen does not switch off the node that has to show it again.
    Node* screen = nullptr;
    Node* logo = nullptr;
    Text* countdown = nullptr;
    Slider* progress = nullptr;
    // One figure per pet, in the order in which they cross the screen.
    std::vector<Node*> parade;

    void LateUpdate() override {
        screen->SetActive(Video().IsShowing());
        if (!Video().IsShowing()) return;
        const double left = Video().RemainingSeconds();
        // Everything that moves is worked out from the time played and not added up frame by
        // frame, so a slow frame cannot make the parade drift from the countdown.
        const auto played = static_cast<float>(online::AdVideo::kSeconds - left);
        // Rounded up: 4.2 seconds left read as 5, and 0 appears only when no time is left.
        countdown->Set(fmt::format("{}초 후 보상 지급", std::ceil(left)));
        progress->SetValue(played / online::AdVideo::kSeconds);
        // The logo grows from nothing in the first 0.6 seconds, overshooting a little before it
        // settles. The min holds it at full size from then on.
        logo->flourish.scale = ApplyEase(Ease::OutBack, std::min(played / 0.6f, 1.0f));
        for (int place = 0; place < std::ssize(parade); ++place) {
            // After 2 seconds the first pet is at 840, the second at 460 and the third at 80.
            // Those still waiting have a negative x, to the left of the start.
            const float x = kSpeed * played - kSpacing * place;
            // The absolute value turns the wave into hops that never dip below the ground. One hop
            // spans 80 times pi, about 251 units, or 0.6 seconds at this speed.
            parade[place]->SetLocalPosition({x, kHop * std::abs(std::sin(x / kStride))});
        }
    }

private:
    static constexpr float kSpeed = 420;
    static constexpr float kSpacing = 380;
    static constexpr float kHop = 110;
    static constexpr float kStride = 80;
};

// Shows the stand-in store's sheet for the pack that is being bought.
class PurchaseSheetView final : public Component {
public:
    Node* window = nullptr;
    Image* picture = nullptr;
    Text* product = nullptr;
    Text* price = nullptr;

    void LateUpdate() override {
        window->SetActive(Sheet().IsShowing());
        // The product id is asked for only while the sheet is showing. If no pack matches it, the
        // widgets keep what they last showed.
        const Dravik_ChargeShop* pack = Sheet().IsShowing() ? FindDiamondPack(Sheet().ProductId()) : nullptr;
        if (!pack) return;
        // Index is used as the position in the sprite list, so each pack in the table needs a
        // picture at its own Index.
        picture->sprite = Ui().CashBoxSprites[pack->Index];
        product->Set(pack->SubString);
        price->Set(FormatN(pack->Price, 0) + "원");
    }
};

void BuildAdVideo(Node& layer) {
    AdVideoView& view = layer.Add<AdVideoView>();
    // A point rather than an area: the pets are placed by their offsets from it, with x = 0 in the
    // middle of the screen.
    const Element road = Stack().Size(1).At(kCentre, 0, -330);
    for (const Dravik_Pet& pet : Dravik_Pet::All()) {
        Node& figure = Instantiate(pet.PetPrefabAddress, road);
        figure.SetLocalScale(Vec2{400});
        view.parade.push_back(&figure);
    }
    // The order of the children is their depth: the road lies between the ground and the front
    // picture, so the pets hop behind the latter.
    const Element screen =
        Stack("AdVideo")
            .Blocks()
            .Hidden()
            .Bind(view.screen)
            .Into(layer)({
                Picture({}, "Sprites/Backgrounds/ForestSky"),
                Picture({}, "Sprites/Backgrounds/ForestGround"),
                Sunburst(theme::kText).Size(1900).At(kCentre, 0, 620),
                Picture({}, "Sprites/Title/Logo").Size(1130, 530).At(kCentre, 0, 620).Bind(view.logo),
                road,
                Picture({}, "Sprites/Backgrounds/ForestFront"),
                Column()
                    .Background("Panel")
                    .Size(1280, 330)
                    .At(kBottom, 0, 170)
                    .Pad(50)
                    .Justify(0.5f)({
                        Caption("귀여운 펫들이 기다리고 있어요!").Heading().FontSize(76).Ink(theme::kGold),
                        Caption("실제 광고 대신 재생되는 테스트 영상입니다.").Ink(theme::kMuted),
                        Bar("Progress", Hue::Gold).Bind(view.progress),
                    }),
                Row()
                    .Background("Pill")
                    .Size(540, theme::kFingertip)
                    .At(kTopLeft, 40, -40)
                    .Pad({24, 0, 24, 0})({
                        Icon("Sprites/Icons/Video", 76),
                        Label("Countdown").Heading().FontSize(theme::kLarge).Bind(view.countdown),
                    }),
                CloseButton("CloseB").At(kTopRight, -40, -40).OnClick([] { Video().Close(); }),
            });
    // One step above the shared order for things over the canvas, so the video also sorts above
    // those.
    screen.node().sortingOrder = theme::kOverCanvasOrder + 1;
}

void BuildPurchaseSheet(Node& layer) {
    PurchaseSheetView& view = layer.Add<PurchaseSheetView>();
    // Neither button hides the window. They tell the sheet's service, and LateUpdate closes the
    // window once IsShowing is false.
    Popup("PurchaseSheet", {1160, 0})
        .Hidden()
        .Bind(view.window)
        .Into(layer)({
            SectionHeader("테스트 결제").FontSize(theme::kTitle).Height(124),
            Card().Height(320)({
                Picture("Pack").Size(280).Bind(view.picture),
                Column().Justify(0.5f)({
                    Label("Product").Heading().FontSize(theme::kTitle).Left().Bind(view.product),
                    Label("Price").FontSize(theme::kLarge).Ink(theme::kGold).Left().Bind(view.price),
                }),
            }),
            Caption("테스트용 구매입니다.\n실제 돈은 청구되지 않습니다.")
                .FontSize(48)
                .Lines(2)
                .Ink(theme::kGood),
            Row().Height(130)({
                TextButton("CancelB", "취소", Hue::Gray).OnClick([] { Sheet().Cancel(); }),
                TextButton("BuyB", "구매", Hue::Green).OnClick([] { Sheet().Buy(); }),
            }),
        });
}

Node& DiamondPackCard() {
    CashBoxUi* card = nullptr;
    // A statement of its own, because the layout below reads card's fields to bind them and With
    // has to set the pointer first.
    const Element root = Column().Background("Row").Pad({20, 16, 20, 22}).Gap(8).With(card);
    return root({
        Stack()({
            Picture({}, "Sprites/Ui/Rays").Tint(Color::Hex(0x8fe3ff, 0.7f)).Margin(-20),
            Picture("img").Bind(card->img),
        }),
        Label("SubTxt").Heading().FontSize(44).Lines(2).Bind(card->SubTxt),
        ColorButton("Btn", Hue::Green)
            .Height(theme::kFingertip)
            .Bind(card->Btn)({
                Row().Justify(0.5f).Gap(0)({
                    Label("PriceTxt")
                        .Heading()
                        .FontSize(theme::kLarge)
                        .Ink({})
                        .Right()
                        .Width(200)
                        .Bind(card->PriceTxt),
                    Label({}, " 원").Heading().FontSize(theme::kLarge).Ink({}).Left().Width(120),
                }),
            }),
    });
}

}  // namespace

void BuildServiceViews(const PlayLayers& layers) {
    // Registered under a name, so that a shop list can create cards without knowing this function.
    Engine::Current().DefineTemplate("Prefabs/CashBoxUi", DiamondPackCard);
    BuildPurchaseSheet(layers.services);
    BuildAdVideo(layers.services);
}

}  // namespace scenes
