/*
 * Draws a marker at a letter's place in the world, adds a second formula service and shows a hero
 * value after a delay. PrintPos shapes the text anew, finds the letter's centre and passes it to
 * PrintWorldPos, which turns it into a world position.
 */
#include "devtools/Probes.h"

#include "base/Settings.h"
#include "base/Utf8.h"
#include "battle/CalculatorSystem.h"
#include "engine/render/FontSet.h"
#include "engine/render/TextLayout.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "ui/Theme.h"

namespace {

constexpr float kRaySeconds = 50;
constexpr Vec2 kRaySize{0.02f, 1};

}  // namespace

void TextTest::PrintPos() {
    // Decoded first, so that charIndex counts characters and not UTF-8 bytes.
    const std::u32string letters = base::DecodeUtf8(textComp->Get());
    if (charIndex >= std::ssize(letters)) return;
    const auto& files = Host::instance->settings.fonts;
    FontSet fonts({files.body, files.heading});
    const ShapedText shaped = ShapeText(fonts, textComp->Get(), textComp->style, textComp->node().Size());

    // A negative index is raised to 0, as substr would take it for a huge length. For "ab\ncd" and
    // index 3, lines is 2 and quad is 3.
    const auto lines = 1 + std::ranges::count(letters.substr(0, std::max(charIndex, 0)), U'\n');
    const auto quad = lines + charIndex - 2;
    if (quad < 0 || quad >= std::ssize(shaped.letters)) return Log("Out of text bound");
    const Vec2 centre = shaped.CentreOf(fonts, quad);
    Log("({}, {})", centre.x, centre.y);
    PrintWorldPos(centre);
}

void TextTest::PrintWorldPos(Vec2 testPoint) {
    const Vec2 place = textComp->node().WorldTransform() * testPoint;
    Log("({}, {})", place.x, place.y);
    Node& point = Engine::Current().SceneRoot().AddChild("point");
    point.SetLocalPosition(place);
    point.sortingOrder = theme::kOverCanvasOrder;

    Node& ray = point.AddChild("ray");
    ray.SetSize(kRaySize);
    ray.SetLocalPosition({0, kRaySize.y / 2});
    Image& line = ray.Add<Image>();
    line.mode = Image::Mode::Solid;
    line.color = {1, 0, 0};
    // The tween changes nothing and only serves as a timer for removing the ray.
    tween::Custom(ray, kRaySeconds, [](float) {}).OnComplete([&ray] { ray.Destroy(); });
}

void Test::Start() {
    calculatorSystem->node().Add<CalculatorSystem>();
}

Routine ProtoTypeCheck::ShowLater() {
    // The damage is read after the wait, so the text shows its value at that moment.
    co_await Seconds{2};
    TouchGetCoin->Set(base::ToText(HeroRecord().TouchDamage));
}
