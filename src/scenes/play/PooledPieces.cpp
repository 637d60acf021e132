#include "battle/FieldEffects.h"
#include "data/Boxes.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Body.h"
#include "scenes/Scenes.h"
#include "ui/Kit.h"

namespace scenes {

using namespace kit;

namespace {

// In front of the whole field, and behind the HUD and the panels.
constexpr int kEffectOrder = theme::kCanvasOrder - 3;
constexpr int kNumberOrder = theme::kCanvasOrder - 2;
constexpr int kToastOrder = theme::kCanvasOrder - 1;

// A picture that swells and fades.
struct Burst {
    const char* path;
    const char* sprite;
    float width;  // world units; the pool shows it at half size
    float seconds;
    float turn;  // degrees
    int order = kEffectOrder;
};

constexpr Burst kBursts[] = {
    {"TouchEffect", "Spark", 1.6f, 0.3f, 45},
    {"CriticalEffect", "Critical", 4, 0.4f, 15},
    {data::kMercenaryShot.data(), "Bullet", 0.5f, 0.9f, 180},
    {"player_attack/TapAtk0", "Slash_0", 3.2f, 0.25f, -20},
    {"player_attack/TapAtk1", "Slash_1", 3.2f, 0.25f, 0},
    {"player_attack/TapAtk2", "Slash_2", 3.2f, 0.25f, 20},
    {"UiTouch/UiTouch", "Touch", 2.2f, 0.35f, 30, theme::kOverCanvasOrder},
};

// Turns the pool's hard, narrow throw into a wide pop that comes to rest short of the hit-point bar, so
// that a volley of numbers fans out around the monster's head.
class FansOut final : public Component {
public:
    void OnEnable() override { isJustThrown_ = true; }
    void Update() override {
        Vec2& velocity = body->velocity;
        if (std::exchange(isJustThrown_, false)) velocity = (velocity - kWeakestThrow) * kSpread + kLift;
        velocity *= std::exp(-kDrag * DeltaTime());
    }

    Body* body = nullptr;

private:
    static constexpr Vec2 kWeakestThrow{0, 10};
    static constexpr Vec2 kSpread{9, 2.3f};
    static constexpr Vec2 kLift{0, 5};
    static constexpr float kDrag = 12;

    bool isJustThrown_ = false;
};

Node& MakeBurst(const Burst& burst) {
    Node& node = NewNode();
    node.sortingOrder = burst.order;
    auto& picture = node.Add<SpriteRenderer>();
    picture.sprite = LoadSprite(std::string("Sprites/Effects/") + burst.sprite);
    picture.width = burst.width;

    const auto pose = [&node, &picture, turn = burst.turn](float t) {
        const float eased = ApplyEase(Ease::OutQuad, t);
        node.flourish.scale = Lerp(0.35f, 1.0f, eased);
        node.SetRotation(turn * eased);
        picture.color.a = 1 - t * t;
    };
    auto& animator = node.Add<Animator>();
    animator.AddClip("Play", {{burst.seconds, false, {{burst.seconds, "EventAnimation"}}}, pose});
    animator.onEvent.Add(
        [&entity = node.Add<EffectEntity>()](const std::string&) { entity.EventAnimation(); });
    return node;
}

Node& MakeCoin() {
    Node& node = NewNode();
    auto& coin = node.Add<EnemyComponent>();
    coin.rig = &node.Add<Body>();
    coin.spriteRenderer = &node.Add<SpriteRenderer>();
    coin.spriteRenderer->sprite = LoadSprite("Sprites/Effects/Coin");
    coin.spriteRenderer->width = 0.62f;
    return node;
}

Node& MakeDamageNumber() {
    Node& node = NewNode();
    node.sortingOrder = kNumberOrder;
    auto& number = node.Add<TextThrowEffect>();
    auto& fan = node.Add<FansOut>();
    number.rig = fan.body = &node.Add<Body>();
    number.rig->gravityScale = 0.2f;

    // A mercenary's hit starts about 24 pixels tall in the window and grows to 60; a skill's, from 54 to 120.
    Node& letters = node.AddChild("");
    letters.SetLocalScale(Vec2{0.12f});
    number.textMesh = &letters.Add<Text>();
    TextStyle& style = number.textMesh->style;
    style.face = Face::Heading;
    style.zooms = true;
    // Heavy and dark-edged, so that pale figures read on sky, ground and monster alike.
    style.outlineWeight = 1.5f;
    style.shadowed = true;
    return node;
}

// Toasts stand 100 apart; drawn smaller than that, they leave a gap between them.
Node& MakeToast() {
    const Element toast = Stack().Background("Pill").Size(570, 100).Tint(Color{}.WithAlpha(0))({
        Picture({}).Size(76).At(kLeft, 18)({
            Label("ToastTxt").FontSize(44).Left().Width(440).At(kLeft, 88),
        }),
    });
    toast.node().flourish.scale = 0.8f;
    toast.node().sortingOrder = kToastOrder;
    return toast;
}

Node& MakeEmptyNote() {
    return EmptyNote({}, "Sprites/Menu/Chest", "아직 아무것도 없습니다.").Size(900, 320);
}

}  // namespace

void BuildPooledPieces(const PlayLayers&) {
    Engine& engine = Engine::Current();
    const std::string effects = "Prefabs/01.Effect/";
    for (const Burst& burst : kBursts) {
        engine.DefineTemplate(effects + burst.path, [&burst]() -> Node& { return MakeBurst(burst); });
    }
    engine.DefineTemplate(effects + "Enemy", MakeCoin);
    engine.DefineTemplate(effects + "TextThrowEffect", MakeDamageNumber);
    engine.DefineTemplate("Prefabs/ToastMessageUi", MakeToast);
    engine.DefineTemplate("Prefabs/EmptyUi", MakeEmptyNote);
}

}  // namespace scenes
