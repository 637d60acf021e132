/*
 * Checks the way from a node tree to pixels: the painter turns the tree into a draw list, and
 * Rasterize turns that list into a bitmap whose pixels the tests read. Some tests stop earlier and
 * count the draw list, shape text or ask for single glyphs. One painter serves a whole test, so
 * the pictures it holds and its count of frames that waited carry over between drawings.
 */
#include <chrono>
#include <thread>

#include "base/Settings.h"
#include "engine/EngineTest.h"
#include "engine/render/Painter.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

class RenderTest : public EngineTest {
protected:
    Bitmap Draw() { return Rasterize(painter.Paint(engine.Root(), 540), 540, 960); }

    Image& AddSquare(Node& parent, Color color) {
        Node& node = parent.AddChild("");
        node.SetSize({2, 2});
        auto& image = node.Add<Image>();
        image.mode = Image::Mode::Solid;
        image.color = color;
        return image;
    }

    base::Settings settings = base::Settings::Load(assets);
    Painter painter{{settings.fonts.body,
                     settings.fonts.heading,
                     {settings.fonts.fallbacks.begin(), settings.fonts.fallbacks.end()}}};
};

TEST_F(RenderTest, SortingOrderBeatsTreeOrderAndFillsCutThePicture) {
    Image& front = AddSquare(engine.SceneRoot(), {1, 0, 0});
    front.node().sortingOrder = 1;
    front.fillAmount = 0.5f;
    AddSquare(engine.SceneRoot(), {0, 1, 0, 0.5f});
    const Bitmap frame = Draw();
    EXPECT_EQ(frame.At(260, 480).r, 255);
    EXPECT_EQ(frame.At(260, 480).g, 0);
    // The red square keeps only its left half, so right of the middle at x = 270 the green one
    // shows, at half alpha over black: 0.5 * 255 rounds to 128.
    EXPECT_EQ(frame.At(280, 480).g, 128);
}

TEST_F(RenderTest, WhatAnOpaquePanelHidesIsNotDrawnUnlessThePanelFades) {
    AddSquare(engine.SceneRoot(), {1, 0, 0});
    Node& node = NewObject();
    node.SetSize({1200, 1200});
    node.SetLocalScale(Vec2{1 / kCanvasPerWorldUnit});
    auto& panel = node.Add<Image>();
    panel.sprite = LoadSprite("Sprites/Ui/Panel");
    panel.mode = Image::Mode::Sliced;
    // The sliced panel makes 9 quads and the square beneath it is dropped; at alpha 0.9 the square
    // shows through and makes the tenth.
    EXPECT_EQ(painter.Paint(engine.Root(), 540).size(), 9u);
    panel.color.a = 0.9f;
    EXPECT_EQ(painter.Paint(engine.Root(), 540).size(), 10u);
}

TEST_F(RenderTest, NeighbouringQuadsLeaveNoSeam) {
    // Each cell of 48 becomes 45 pixels wide, with edges at 22.5, 67.5 and so on. Pixel 67 is thus
    // half covered by each of two cells, and blending one half over the other would give only 0.75
    // of white.
    const Affine toScreen = Affine::Of({22.5f, 0}, 0, {45.0f / 48, 1});
    const Rect screen{{0, 0}, {1080, 1}};
    DrawList cells;
    for (int x = 0; x < 1056; x += 48)
        cells.push_back({nullptr, toScreen, {{x, 0}, {x + 48, 1}}, screen, {1, 1, 1}});
    const Bitmap row = Rasterize(cells, 1080, 1);
    // The 22 cells end at 22.5 + 22 * 45 = 1012.5, so the half covered pixels 22 and 1012 stay out
    // of the check.
    for (int x = 23; x < 1012; ++x) ASSERT_EQ(row.At(x, 0).r, 255) << x;
}

TEST_F(RenderTest, ShrinkingAveragesWhatEachNewPixelCoversAndClearPixelsAddNoColour) {
    Bitmap row(3, 2);
    for (int x = 0; x < 3; ++x) row.At(x, 0) = row.At(x, 1) = {static_cast<std::uint8_t>(90 * x), 0, 0, 255};
    row.At(2, 1).a = 0;
    // Each new pixel covers one and a half columns of both rows. The left one averages red 0 at
    // full weight and 90 at half weight: 45 / 1.5 = 30.
    const Bitmap shrunk = row.Shrunk(2, 1);
    ASSERT_EQ(shrunk.width, 2);
    EXPECT_EQ(shrunk.At(0, 0).r, 30);
    EXPECT_EQ(shrunk.At(0, 0).a, 255);
    // A third of it comes from the clear pixel, which lowers its alpha but does not darken it.
    EXPECT_EQ(shrunk.At(1, 0).r, 135);
    // The clear pixel takes 1 of a total weight of 3, so alpha is 255 * 2 / 3 = 170. Red is
    // weighted by alpha: (45 + 180 + 45) / 2 = 135.
    EXPECT_EQ(shrunk.At(1, 0).a, 170);
}

TEST_F(RenderTest, APictureDecodedAheadIsShownAtItsFirstSightWithoutWaiting) {
    const auto background = [&](const char* sprite) -> Node& {
        Node& node = NewObject();
        auto& renderer = node.Add<SpriteRenderer>();
        renderer.sprite = LoadSprite(sprite);
        renderer.width = kWorldWidth + 1;
        node.SetActive(false);
        return node;
    };
    const auto isBlank = [](const Bitmap& frame) {
        return std::ranges::all_of(frame.pixels, [](Rgba pixel) { return pixel.r + pixel.g + pixel.b == 0; });
    };
    Node& ahead = background("Sprites/Backgrounds/ForestSky");
    Node& unannounced = background("Sprites/Backgrounds/RuinsSky");
    ASSERT_TRUE(isBlank(Draw()));

    painter.Preload(ahead);
    // The picture may take many frames to arrive, so the test polls for at least 10 s before it
    // gives up, drawing all the while with both nodes hidden.
    for (int frame = 0; !painter.Holds(ahead.Get<SpriteRenderer>()->sprite); ++frame) {
        ASSERT_LT(frame, 1000) << "the picture was never decoded";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Draw();
    }
    const std::uint64_t waited = painter.FramesThatWaited();
    ahead.SetActive(true);
    EXPECT_FALSE(isBlank(Draw()));
    EXPECT_EQ(painter.FramesThatWaited(), waited);

    // One that nobody announced is waited for rather than left out.
    ahead.SetActive(false);
    unannounced.SetActive(true);
    EXPECT_FALSE(isBlank(Draw()));
    EXPECT_EQ(painter.FramesThatWaited(), waited + 1);
}

TEST_F(RenderTest, OverItsBudgetThePictureDrawnLeastRecentlyGoesFirst) {
    Node& node = NewObject();
    node.SetSize({1, 1});
    auto& image = node.Add<Image>();
    const auto show = [&](Sprite sprite) {
        image.sprite = sprite;
        painter.Paint(engine.Root(), 540);
    };
    std::vector<Sprite> icons;
    std::vector<std::size_t> bytes;
    for (const char* path : {"Sprites/Goods/Gold", "Sprites/Goods/Cash", "Sprites/Goods/Pet"}) {
        icons.push_back(LoadSprite(path));
        // The growth in held bytes is the new picture's size only as long as the budget is still
        // large enough to drop nothing.
        const std::size_t before = painter.HeldBytes();
        show(icons.back());
        bytes.push_back(painter.HeldBytes() - before);
    }
    // The first, drawn again, is now more recent than the other two, and the budget has room for two.
    show(icons[0]);
    painter.pictureBudgetBytes = bytes[0] + bytes[2];
    // Painting once more gives the painter a frame in which to apply the smaller budget. From
    // oldest to newest use the order is 1, 2, 0, so picture 1 goes.
    show(icons[0]);
    EXPECT_TRUE(painter.Holds(icons[0]));
    EXPECT_FALSE(painter.Holds(icons[1]));
    EXPECT_TRUE(painter.Holds(icons[2]));
    EXPECT_EQ(painter.HeldBytes(), bytes[0] + bytes[2]);
}

TEST_F(RenderTest, TextWrapsAtBlanksAndShrinksToItsBox) {
    const TextStyle style{.size = 40, .align = Align::Left, .wraps = true};
    const ShapedText wrapped = ShapeText(painter.Fonts(), "용병을 고용하세요", style, {240, 200});
    EXPECT_EQ(wrapped.size, 40);
    // The blank counts as a letter, so letter 4 is the first of the second line: straight below
    // letter 0, by 50 for a size of 40.
    EXPECT_EQ(wrapped.letters[4].pen, wrapped.letters[0].pen - Vec2(0, 50));

    // Two lines of 50 do not fit a height of 45, so the size has to give way; 120 is the right
    // edge of a box 240 wide centred on 0.
    const ShapedText shrunk = ShapeText(painter.Fonts(), "용병을 고용하세요", style, {240, 45});
    EXPECT_LT(shrunk.size, 40);
    EXPECT_LE(shrunk.end.x, 120);
}

TEST_F(RenderTest, ColorTagsCanBeSwitchedOff) {
    constexpr std::string_view kTagged = "가<color=#ff0000>나</color>다";
    const ShapedText rich = ShapeText(painter.Fonts(), kTagged, {}, Vec2{0});
    ASSERT_EQ(rich.letters.size(), 3u);
    EXPECT_EQ(rich.letters[1].color, Color::Hex(0xff0000));
    EXPECT_FALSE(rich.letters[2].color);
    // The 3 letters and the 23 characters of the two tags, 15 and 8, all count as letters.
    EXPECT_EQ(ShapeText(painter.Fonts(), kTagged, {.rich = false}, Vec2{0}).letters.size(), 26u);
}

TEST_F(RenderTest, EveryKindOfLetterLeavesInk) {
    auto& text = NewObject().Add<Text>();
    text.style = {.size = 1, .face = Face::Heading};
    const auto inked = [&] {
        return std::ranges::count_if(Draw().pixels,
                                     [](Rgba pixel) { return pixel.r + pixel.g + pixel.b > 300; });
    };
    // A common syllable, one that the heading face lacks, others that only the fallbacks have, one that no
    // face has, and a broken byte.
    for (const char* letter : {"가", "뷁", "Ω", "語", "\U0001F600", "\U0010FFFD", "\xff"}) {
        text.Set(letter);
        EXPECT_GT(inked(), 200) << letter;
    }
    // A variation selector only chooses how the heart looks.
    text.Set("\u2764\uFE0F");
    const auto heart = inked();
    text.Set("\u2764");
    EXPECT_EQ(inked(), heart);
}

TEST_F(RenderTest, EmojiKeepTheirColoursAndPointsAreNoCommas) {
    FontSet& fonts = painter.Fonts();
    const FontSet::Glyph& smile = fonts.GetGlyph(Face::Body, U'\U0001F600', 40, false);
    EXPECT_TRUE(smile.isColoured);
    EXPECT_NEAR(smile.source.Size().y, 40, 8);
    EXPECT_FALSE(fonts.GetGlyph(Face::Body, U'가', 40, false).isColoured);

    // As small as the balances at the top of a narrow window, a comma reaches well below the point.
    for (const Face face : {Face::Body, Face::Heading}) {
        const auto bottom = [&](char32_t letter) {
            const FontSet::Glyph& glyph = fonts.GetGlyph(face, letter, 22, false);
            // The lower edge of the glyph; y grows downwards here, unlike in the pen positions of
            // shaped text.
            return glyph.offset.y + glyph.source.Size().y;
        };
        EXPECT_GE(bottom(U',') - bottom(U'.'), 3) << static_cast<int>(face);
    }
}

TEST_F(RenderTest, MissingFilesAreNamed) {
    const auto names = [](const char* file) {
        return testing::ThrowsMessage<base::FatalError>(testing::HasSubstr(file));
    };
    EXPECT_THAT([] { Painter({"nowhere.ttf", "nowhere.ttf"}); }, names("nowhere.ttf"));
    EXPECT_THAT([] { LoadSprite("Sprites/Nowhere"); }, names("Sprites/Nowhere.png"));
}

}  // namespace
}  // namespace engine
