/*
 * Drives scenes, routines, tweens, signals, physics and animation frame by frame and checks the
 * state they leave. Frames passes 1/60 s at a time, so the expected values belong to exact frame
 * counts. One test lets objects destroy themselves inside their own callbacks, where work still
 * waiting on them has to be dropped. The last test needs no engine and only parses figure files.
 */
#include "engine/EngineTest.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Body.h"
#include "engine/motion/Figure.h"
#include "engine/motion/Rig.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

using SceneTest = EngineTest;
using MotionTest = EngineTest;
using testing::ElementsAre;

struct Recorder final : Component {
    std::string steps;

    void Awake() override { steps += "A"; }
    void OnEnable() override { steps += "E"; }
    void OnDisable() override { steps += "D"; }
    void Start() override { steps += "S"; }
    void Update() override { steps += "u"; }
    void LateUpdate() override { steps += "l"; }
    void OnQuit() override { steps += "Q"; }
};

// Adds one to the count every second and has no end of its own: it runs until it is stopped or its
// owner dies. At 2 it can destroy a node, even the one it runs on.
Routine CountSeconds(int* count, Node* destroyAtSecondCount = nullptr) {
    for (;;) {
        co_await Seconds{1};
        if (++*count == 2 && destroyAtSecondCount) destroyAtSecondCount->Destroy();
    }
}

TEST_F(SceneTest, LifecycleFollowsWhetherTheParentsAreShown) {
    Node& parent = NewObject();
    parent.SetActive(false);
    const Recorder& recorder = parent.AddChild("child").Add<Recorder>();
    Frames(1);
    parent.SetActive(true);
    Frames(2);
    parent.SetActive(false);
    Frames(1);
    engine.Quit();
    // Nothing is recorded while the parent is hidden at first: A and E wait for its activation, S
    // comes before the first update, and Q still arrives although the component is hidden again.
    EXPECT_EQ(recorder.steps, "AESululDQ");
}

TEST_F(SceneTest, BackgroundLoadWaitsForActivationAndSparesKeptObjects) {
    engine.DefineScene("Next", {[](Node& root) { root.AddChild("new"); }, {"Sprites/Ui/Panel"}});
    const Handle<Node> kept = &NewObject();
    const Handle<Node> lost = &NewObject();
    engine.KeepAcrossScenes(*kept.Get());
    const auto load = engine.LoadSceneInBackground("Next");
    load->allowActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_TRUE(lost);

    load->allowActivation = true;
    Frames(1);
    EXPECT_TRUE(load->isDone && kept && !lost && engine.SceneRoot().Find("new"));
}

TEST_F(SceneTest, CloneIsWiredToItselfAndKeepsWhatWasAddedLater) {
    engine.DefineTemplate("Prefabs/Tile", []() -> Node& {
        Node& tile = NewNode();
        Text& label = tile.AddChild("label").Add<Text>();
        // The listener holds a reference to its own tile's label, so a plain copy of it in the
        // clone would write on the original.
        tile.Add<Button>().onClick.Add([&label] { label.Set("pressed"); });
        return tile;
    });
    Node& original = Instantiate("Prefabs/Tile");
    original.Child(0).Get<Text>()->Set("old");
    original.Add<Body>();
    Node& copy = Clone(original, engine.SceneRoot());
    EXPECT_EQ(copy.name, "Tile");
    EXPECT_EQ(copy.Child(0).Get<Text>()->Get(), "old");
    EXPECT_TRUE(copy.Get<Body>());

    copy.Get<Button>()->OnClick();
    EXPECT_EQ(copy.Child(0).Get<Text>()->Get(), "pressed");
    EXPECT_EQ(original.Child(0).Get<Text>()->Get(), "old");
    EXPECT_THROW(Instantiate("Prefabs/Nothing"), base::FatalError);
}

TEST_F(SceneTest, ReparentingCanKeepTheWorldPlace) {
    Node& holder = NewObject();
    holder.SetLocalPosition({1, 2});
    holder.SetLocalScale({0.5f, 0.5f});
    Node& node = NewObject();
    node.SetLocalPosition({3, 3});
    node.SetParentKeepingWorld(holder);
    // The world place (3, 3) seen from the holder is (3 - 1, 3 - 2) / 0.5 = (4, 2), and keeping
    // the scale takes 1 / 0.5 = 2.
    EXPECT_EQ(node.LocalPosition(), Vec2(4, 2));
    EXPECT_EQ(node.LocalScale(), Vec2(2, 2));
}

TEST_F(SceneTest, StoppedRoutineResumesAtOnceAndNeverRunsTwice) {
    int count = 0;
    auto& owner = NewObject().Add<Component>();
    const Routine routine = owner.StartRoutine(CountSeconds(&count));
    // Starting a routine that already runs must not add a second run, or the count would be 2
    // after the first second.
    owner.StartRoutine(routine);
    Frames(59);
    EXPECT_EQ(count, 0);
    Frames(1);
    EXPECT_EQ(count, 1);

    routine.Stop();
    Frames(120);
    EXPECT_EQ(count, 1);
    owner.StartRoutine(routine);
    // The restart drops the wait that was pending and goes straight on to the increment, before
    // another frame has passed.
    EXPECT_EQ(count, 2);
    Frames(60);
    EXPECT_EQ(count, 3);
}

TEST_F(SceneTest, WhatBelongsToADeadObjectIsDroppedEvenFromWithin) {
    int steps = 0, completions = 0, calls = 0;
    Node& counting = NewObject();
    counting.Add<Component>().StartRoutine(CountSeconds(&steps, &counting));

    Node& moving = NewObject();
    for (int i = 0; i < 2; ++i) {
        // Both tweens end in the same frame and the first to complete destroys their node, so the
        // second must not report.
        tween::LocalMove(moving, {1, 1}, 0.5f).OnComplete([&] {
            ++completions;
            moving.Destroy();
        });
    }

    Signal<> signal;
    Node& listening = NewObject();
    for (int i = 0; i < 2; ++i) {
        signal.Add(listening, [&] {
            ++calls;
            listening.Destroy();
        });
    }
    signal.Emit();
    Frames(300);
    signal.Emit();
    // With nothing destroyed, 300 frames and two emits would give 5, 2 and 4.
    EXPECT_THAT((std::array{steps, completions, calls}), ElementsAre(2, 1, 1));
}

TEST_F(SceneTest, NestedEventsCommitOnce) {
    int commits = 0;
    engine.afterEvent = [&] { ++commits; };
    engine.RunEvent([&] { engine.RunEvent([] {}); });
    EXPECT_EQ(commits, 1);
}

TEST_F(MotionTest, SequenceStartsEachTweenFromWhereTheNodeThenIs) {
    Node& node = NewObject();
    Vec2 atCompletion{0};
    tween::Sequence(node)
        .Insert(0, tween::LocalMove(node, {4, 0}, 1))
        .Insert(1, tween::LocalMove(node, {4, 8}, 1).SetEase(Ease::InQuad))
        .OnComplete([&] { atCompletion = node.LocalPosition(); });
    Frames(30);
    // Half way in time the default ease has covered 0.75 of the way, 4 * 0.75 = 3. The second
    // tween, at half its time, has covered 0.5 * 0.5 of 8, which is 2.
    EXPECT_NEAR(node.LocalPosition().x, 3, 1e-3);
    Frames(60);
    EXPECT_NEAR(node.LocalPosition().y, 2, 1e-3);
    Frames(30);
    EXPECT_EQ(atCompletion, Vec2(4, 8));
}

TEST_F(MotionTest, OverlappingShakesLeaveNoDrift) {
    Node& node = NewObject();
    for (int i = 0; i < 5; ++i) {
        tween::Shake(node, 0.3f, 1, 90, 90);
        Frames(4);
    }
    EXPECT_NE(node.flourish.offset, Vec2(0));
    Frames(30);
    EXPECT_EQ(node.flourish.offset + node.LocalPosition(), Vec2(0));
}

TEST_F(MotionTest, ForceActsForOneStepAndGravityGoesOn) {
    auto& body = NewObject().Add<Body>();
    body.AddForce({100, 500});
    Frames(60);
    // A force of 100 over one step of 0.02 s gives a speed of 2, so 2 units in a second; 500 gives
    // 10 upwards, from which gravity takes 9.81 / 2.
    EXPECT_NEAR(body.node().LocalPosition().x, 2, 1e-3);
    EXPECT_NEAR(body.node().LocalPosition().y, 10 - 9.81 / 2, 0.1);
}

TEST_F(MotionTest, FigureAndAnimatorEmitEachEventOncePerPass) {
    int fired = 0, ended = 0;
    Figure& figure = *Instantiate("Prefabs/Archer").Get<Figure>();
    figure.onEvent.Add([&](const std::string& name) { fired += name == "fire"; });
    figure.SetAnimation("Attack");

    auto& animator = NewObject().Add<Animator>();
    animator.AddClip("rest", {{}, [](float) {}});
    // The event sits on the very end of a clip of 0.5 s, where it must be neither missed nor
    // repeated during the 3 s of the test.
    animator.AddClip("hit", {{0.5f, false, {{0.5f, "end"}}}, [](float) {}});
    animator.onEvent.Add([&](const std::string&) { ++ended; });
    animator.SetTrigger("hit");
    Frames(180);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(ended, 1);
}

TEST(RigTest, BadFigureFilesAreRefusedByName) {
    const std::string head = R"({"origin": [0, 0], "pixelsPerUnit": 1, )";
    // In turn: cut off after the head, without parts or animations, with a part that is its own
    // parent, and with a track for a part that is not listed.
    for (const std::string& text : {
             head,
             head + R"("parts": [], "animations": {}})",
             head + R"("parts": [{"id": "a", "parent": "a", "pivot": [0, 0]}], "animations": {}})",
             head + R"("parts": [], "animations": {"Idle": {"duration": 1, "tracks": {"a": {"x": []}}}}})",
         }) {
        EXPECT_THAT([&] { Rig::Parse("X", "X.json", text); },
                    testing::ThrowsMessage<base::FatalError>(testing::StartsWith("X.json: ")));
    }
}

}  // namespace
}  // namespace engine
