/*
 * Sets up the battlefield: templates for the entities, the backgrounds, the holders for pets,
 * mercenaries and pooled objects, the skill effects and the announcements of a new monster.
 * Templates are registered as functions that build a node on demand, while the holders are made at
 * once and stored in Ui(). Holder gives a node its place, scale and sorting order, and ShowSprite
 * gives it a picture of a set width. The order constants decide what covers what, so they have to
 * be changed together.
 */
#include "battle/Formation.h"
#include "battle/HeroEntity.h"
#include "battle/MonsterEntity.h"
#include "battle/SiegeWeaponEntity.h"
#include "battle/SkillEffectSystem.h"
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "ui/Kit.h"

namespace scenes {
namespace {

// Sorting orders. The siege weapon, the monster, the mercenaries with their name tags and the coins lie from
// -51 to -10.
constexpr int kBackgroundOrder = -100;
constexpr int kShadowOrder = -45;
constexpr int kPetOrder = -35;
// One above the highest order in the range named above, so the front scenery covers the figures
// and coins but stays behind skill effects, pooled objects and announcements.
constexpr int kForegroundOrder = -9;
constexpr int kSkillEffectOrder = -6;
constexpr int kPooledOrder = -4;
constexpr int kAnnouncementOrder = -2;

// By background number.
constexpr const char* kRegions[] = {"Forest", "Ruins", "Volcano"};
// A critical tap shakes the background by half a unit, which must not bare its edge.
constexpr float kBackgroundWidth = kWorldWidth + 1;

constexpr Vec2 kMonsterFeet{0, -1.24f};
constexpr Vec2 kMonsterBody{0, -0.15f};
constexpr float kMercenaryScale = 1.3f;

// Lets clouds and embers drift to and fro.
class Sways final : public Component {
public:
    void Update() override {
        // The offset is worked out from the time itself and not added up, so it cannot creep away.
        // It reaches 0.3 sideways and 0.05 up and down, and the different speeds keep the path
        // from looking like a simple line.
        const double time = Engine::Current().Time();
        node().flourish.offset = Vec2{0.3 * std::sin(time * 0.25), 0.05 * std::sin(time * 0.6)};
    }
};

Node& Holder(Node& parent, std::string name, Vec2 position, float scale, int order) {
    Node& holder = parent.AddChild(std::move(name));
    holder.SetLocalPosition(position);
    holder.SetLocalScale(Vec2{scale});
    holder.sortingOrder = order;
    return holder;
}

SpriteRenderer& ShowSprite(Node& node, std::string_view path, float width) {
    SpriteRenderer& renderer = node.Add<SpriteRenderer>();
    renderer.sprite = LoadSprite(path);
    renderer.width = width;
    return renderer;
}

void BuildBackgrounds(Node& world) {
    Ui().BgChild = &Holder(world, "BgChild", Vec2{0}, 1, kBackgroundOrder);
    for (const char* region : kRegions) {
        Node& background = Ui().BgChild->AddChild(region);
        // Builds a path from region and layer, such as "Sprites/Backgrounds/ForestSky", so every
        // region needs a picture for each of the four layers.
        const auto layer = [&](std::string_view name) -> Node& {
            const std::string path = fmt::format("Sprites/Backgrounds/{}{}", region, name);
            return ShowSprite(background.AddChild({}), path, kBackgroundWidth).node();
        };
        layer("Sky");
        layer("Drift").Add<Sways>();
        layer("Ground");
        // Sky, drift and ground set no order of their own. Only this layer gets one, which lifts
        // it out of the background and in front of the figures.
        layer("Front").sortingOrder = kForegroundOrder;
        // The count is 1 only while the first region is being added, so Forest starts active and
        // the later regions start inactive.
        background.SetActive(Ui().BgChild->ChildCount() == 1);
    }
}

// What announces a new monster. All of it starts out transparent.
void BuildAnnouncements(const PlayLayers& layers) {
    const auto faded = [&](const char* name, std::string_view sprite, float y, float width) {
        SpriteRenderer& renderer =
            ShowSprite(Holder(layers.world, name, {0, y}, 1, kAnnouncementOrder), sprite, width);
        renderer.color.a = 0;
        return &renderer;
    };
    constexpr float kPlateY = 2.35f;
    PlayUiManager& ui = Ui();
    ui.BossScreenSpr = faded("BossScreenSpr", "Sprites/Effects/BossScreen", 0, kWorldWidth);
    ui.WarningSpr = faded("WarningSpr", "Sprites/Effects/Warning", 0.5f, kWorldWidth);
    ui.MonsterNamePSpr = faded("MonsterNamePSpr", "Sprites/Effects/NamePlate", kPlateY, 3.8f);
    // These two are switched off as well as transparent, so raising their alpha alone will not
    // show them. BossScreenSpr stays active and is hidden by its alpha only.
    ui.WarningSpr->node().SetActive(false);
    ui.MonsterNamePSpr->node().SetActive(false);
    // The name is on the HUD canvas while its plate is in the world. Multiplying kPlateY by
    // kCanvasPerWorldUnit puts the two at the same height, so move both through that constant.
    kit::Label("BossNameSprTxt")
        .Heading()
        .FontSize(62)
        .Width(760)
        .Hidden()
        .Bind(ui.BossNameSprTxt)
        .At(kit::kCentre, 0, kPlateY * kCanvasPerWorldUnit)
        .Into(layers.hud);
}

// A step's PrefabName is a picture, shown one unit wide.
void BuildSkillEffects(Node& world) {
    auto& effects =
        Holder(world, "SkillEffectSystem", kMonsterBody, 1, kSkillEffectOrder).Add<SkillEffectSystem>();
    for (const Dravik_SkillEffectMaker& step : Dravik_SkillEffectMaker::All()) {
        // The template keeps its own copy of the path, since it may be called long after this loop
        // has ended.
        Engine::Current().DefineTemplate(step.PrefabName.str(), [path = step.PrefabName.str()]() -> Node& {
            return ShowSprite(NewNode(), path, 1).node();
        });
        // One name is added for each step, repeated names included, so EffectObj has the same
        // length and order as the table of steps.
        effects.EffectObj.push_back(step.PrefabName.str());
    }
    // Called after the loop, when every template is defined and EffectObj is complete.
    effects.MakeSkillEffectEntity();
}

template <class Entity>
Node& MakeEntity() {
    return NewNode().Add<Entity>().node();
}

Node& MakeMercenary() {
    // The shadow is drawn by the entity's own node, and that is why MercenariesTr is given the
    // shadow's sorting order in BuildField.
    return ShowSprite(MakeEntity<MercenaryEntity>(), "Sprites/Effects/Shadow", 0.52f).node();
}

Node& MakeNameTag() {
    // The canvas scale turns canvas units into world units and also cancels the scale of the
    // mercenaries' holder. With 100 canvas units to a world unit the scale is 1/130, so the 260
    // wide plate measures 2 units here and 2.6 after the holder's 1.3, just as 260/100 gives.
    Node& tag = MakeEntity<MercenaryNameComponent>();
    // The tag takes its figure's sorting order.
    Node& canvas = Holder(tag, {}, {0, -0.07f}, 1 / (kCanvasPerWorldUnit * kMercenaryScale), 0);
    // Holder always sets an order, so the 0 passed to it has to be taken away again.
    canvas.sortingOrder.reset();
    kit::Stack().Background("Pill").Size(260, 52).Into(canvas)({
        kit::Label("textMesh").FontSize(theme::kSmall).Width(236),
    });
    return tag;
}

}  // namespace

void BuildField(const PlayLayers& layers) {
    Engine& engine = Engine::Current();
    engine.DefineTemplate("Prefabs/HeroEntity", MakeEntity<HeroEntity>);
    engine.DefineTemplate("Prefabs/SiegeWeaponEntity", MakeEntity<SiegeWeaponEntity>);
    engine.DefineTemplate("Prefabs/MonsterEntity", MakeEntity<MonsterEntity>);
    engine.DefineTemplate("Prefabs/MercenaryEntity", MakeMercenary);
    engine.DefineTemplate("Prefabs/MercenaryNameWorldCanvas", MakeNameTag);

    Node& world = layers.world;
    BuildBackgrounds(world);
    Ui().PetTr = &Holder(world, "PetTr", {2.05f, 0.1f}, 1, kPetOrder);
    // Placed at the monster's feet. Its scale applies to everything below it, which MakeNameTag
    // allows for.
    Ui().MercenariesTr = &Holder(world, "MercenariesTr", kMonsterFeet, kMercenaryScale, kShadowOrder);
    Ui().MercenariesTr->Add<Formation>();
    BuildSkillEffects(world);
    Ui().PoolTr = &Holder(world, "PoolTr", Vec2{0}, 1, kPooledOrder);
    BuildAnnouncements(layers);
}

}  // namespace scenes
