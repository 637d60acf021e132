/*
 * Lays out boxes on a canvas, works them through the engine's pointer and checks places, scroll
 * offsets, clicks and text. Sizes and offsets are in canvas units but pointer positions are in
 * world units, which is why the canvas is scaled by their ratio. Layout happens during a frame, so
 * tests that read laid out places run one first.
 */
#include "engine/EngineTest.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

class WidgetTest : public EngineTest {
protected:
    WidgetTest() {
        canvas.SetSize({kCanvasWidth, kCanvasHeight});
        canvas.SetLocalScale(Vec2{1 / kCanvasPerWorldUnit});
    }

    static Node& AddBox(Node& parent, Vec2 size) {
        Node& box = parent.AddChild("");
        box.EditBox() = {.size = size, .anchor = Vec2{0}};
        return box;
    }

    // 1,000 high, holding 30 buttons of 100 that count their clicks.
    ScrollView& AddList() {
        auto& view = AddBox(canvas, {600, 1000}).Add<ScrollView>();
        view.content = &AddBox(view.node(), Vec2{0});
        view.content->Add<Layout>().fitsContent = true;
        for (int i = 0; i < 30; ++i)
            AddBox(*view.content, {0, 100}).Add<Button>().onClick.Add([&] { ++clicks; });
        Frames(1);
        return view;
    }

    void Click(Vec2 point) {
        engine.pointer.Press(point);
        engine.pointer.Release(point);
    }

    Node& canvas = NewObject();
    int clicks = 0;
};

TEST_F(WidgetTest, RowsShareSpareRoomAndGridsFitTheirRows) {
    auto& row = AddBox(canvas, {1000, 200}).Add<Layout>();
    row.kind = Layout::Kind::Row;
    row.gap = 20;
    row.padding = {10, 10, 10, 10};
    const Node& fixed = AddBox(row.node(), {100, 50});
    const Node& rest = AddBox(row.node(), Vec2{0});

    auto& grid = AddBox(canvas, {350, 0}).Add<Layout>();
    grid.kind = Layout::Kind::Grid;
    grid.fitsContent = true;
    for (int i = 0; i < 7; ++i) AddBox(grid.node(), Vec2{0});
    Frames(1);

    EXPECT_EQ(fixed.LocalPosition(), Vec2(-440, 0));
    // 1000 less 20 of padding, a gap of 20 and the fixed 100 leaves 860. The fixed box has its
    // centre at -500 + 10 + 50 = -440.
    EXPECT_EQ(rest.Size(), Vec2(860, 180));
    EXPECT_EQ(grid.node().Size().y, 300);
    // Three cells of 100 fit a width of 350, so 7 cells make three rows. The seventh opens the
    // third row of a centred block: -150 + 50 = -100.
    EXPECT_EQ(grid.node().Child(6).LocalPosition(), Vec2(-100, -100));
}

TEST_F(WidgetTest, SwitchedOffLayoutKeepsPlacesUntilRebuilt) {
    Node& list = *AddList().content;
    Layout& layout = *list.Get<Layout>();
    const Vec2 place = list.Child(1).WorldPosition();
    layout.SetEnabled(false);
    list.Child(0).SetActive(false);
    Frames(1);
    EXPECT_EQ(list.Child(1).WorldPosition(), place);

    // An explicit rebuild works even while the layout is switched off, and closes the gap left by
    // the hidden button.
    layout.Rebuild();
    Frames(1);
    EXPECT_FLOAT_EQ(list.Child(1).WorldPosition().y, place.y + 100 / kCanvasPerWorldUnit);
    EXPECT_EQ(list.Size().y, 2900);
}

TEST_F(WidgetTest, DragScrollsWithInertiaAndIsNoClick) {
    ScrollView& view = AddList();
    engine.pointer.Press({0, 0.1f});
    for (int i = 1; i <= 10; ++i) {
        engine.pointer.Move({0, 0.1f + i * 0.1f});
        Frames(1);
    }
    engine.pointer.Release({0, 1.1f});
    EXPECT_NEAR(view.Offset(), 256, 0.01);
    Frames(60);
    EXPECT_GT(view.Offset(), 400);
    EXPECT_EQ(clicks, 0);

    engine.pointer.Wheel({0, 0}, -100);
    // Held at the end of the list: 30 * 100 of content less the 1000 that the view shows.
    EXPECT_EQ(view.Offset(), 2000);
}

TEST_F(WidgetTest, AListScrolledBeforeItsFirstLayoutStillGetsItsWidth) {
    auto& view = AddBox(AddBox(canvas, {600, 1000}), Vec2{0}).Add<ScrollView>();
    view.content = &AddBox(view.node(), Vec2{0});
    view.SetOffset(0);
    Frames(1);
    EXPECT_EQ(view.content->Size().x, 600);
}

TEST_F(WidgetTest, ClippedCoveredAndSwitchedOffButtonsTakeNoClick) {
    ScrollView& view = AddList();
    Node& first = view.content->Child(0);
    Click(first.WorldPosition());
    EXPECT_EQ(clicks, 1);

    // Button 12 begins 1,200 below the top of the list, outside the view's 1000, so the clip keeps
    // the click from it.
    Click(view.content->Child(12).WorldPosition());
    first.Get<Button>()->SetInteractable(false);
    Click(first.WorldPosition());
    AddBox(canvas, Vec2{0}).blocksPointer = true;
    Click(view.content->Child(1).WorldPosition());
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, PressRunsTheListenersThatStoodWhenItBegan) {
    auto& button = AddBox(canvas, Vec2{100}).Add<Button>();
    std::string ran;
    // The first listener empties the list that is being run; the old one must still run in this
    // press, and the new one not yet.
    button.onClick.Add([&] {
        button.onClick.Clear();
        button.onClick.Add([&] { ran += "new"; });
    });
    button.onClick.Add([&] { ran += "old"; });
    Click({0, 0});
    EXPECT_EQ(ran, "old");
}

TEST_F(WidgetTest, FieldEditsWholeLettersAndKeepsWhatWasBeingComposed) {
    auto& field = AddBox(canvas, Vec2{100}).Add<InputField>();
    field.label = &field.node().Add<Text>();
    field.maxLetters = 5;
    Click({0, 0});
    ASSERT_TRUE(field.IsFocused());

    field.SetComposition("ㅎ");
    field.SetComposition("하");
    field.Insert("한");
    field.Insert("글\n날");
    field.PressKey(Key::Left);
    field.PressKey(Key::Backspace);
    // The line break is dropped, and the backspace in front of 날 takes the whole of 글, three bytes
    // in UTF-8.
    EXPECT_EQ(field.GetText(), "한날");

    field.SetComposition("가");
    Click({2, 2});
    EXPECT_EQ(field.GetText(), "한가날");
    // Losing the focus kept the composed letter. New text now goes to the end, where 5 - 3 leaves
    // room for two of the four letters.
    field.Insert("다섯여섯");
    EXPECT_EQ(field.GetText(), "한가날다섯");
}

}  // namespace
}  // namespace engine
