/*
 * Plays the game from outside: a command finds its widget by path, checks that the pointer can
 * reach it, sends pointer or key events, and runs frames so that the game reacts. Frames run
 * through Step, which also holds the game while a service request is out. What cannot be done is
 * thrown as a Failure. A restart destroys the game and builds another from the kept options, so a
 * Node reference from before it must not be used after it.
 */
#include "drive/Driver.h"

#include <fmt/core.h>

#include <thread>

#include "engine/ui/Widgets.h"

namespace drive {

using namespace engine;

namespace {

// A drag is spread over this many frames, so the game sees the pointer travel rather than jump.
constexpr int kDragFrames = 12;
constexpr double kSignInLimitSeconds = 60;

constexpr std::pair<std::string_view, Key> kKeys[] = {
    {"enter", Key::Enter}, {"backspace", Key::Backspace}, {"delete", Key::Delete}, {"left", Key::Left},
    {"right", Key::Right}, {"home", Key::Home},           {"end", Key::End}};

Pointer& Finger() {
    return Engine::Current().pointer;
}

// Climbs from the node that was hit to the nearest one with a name, as an unnamed node would tell
// the reader of a message nothing.
std::string NameAt(Vec2 point) {
    const Node* node = Pointer::HitTest(point);
    while (node && node->name.empty()) node = node->Parent();
    return node ? node->name : "nothing";
}

// Left, top, width and height in canvas units.
Json CanvasRect(const Node& node) {
    // World space has its origin in the middle and y up, canvas space its origin at the top left
    // and y down. So the world origin moves to half the canvas size, and the y scale is negative.
    const Rect rect =
        Affine::Of(Vec2{kCanvasWidth, kCanvasHeight} * 0.5f, 0, Vec2{1, -1} * kCanvasPerWorldUnit) *
        node.WorldRect();
    return {std::lround(rect.min.x), std::lround(rect.min.y), std::lround(rect.Size().x),
            std::lround(rect.Size().y)};
}

}  // namespace

Driver::Driver(app::Options options)
    : options_(std::move(options)), game_(std::make_unique<app::GameInstance>(options_)) {}

// Real time spent sleeping here is not counted by Wait or WaitUntil, which count frames.
void Driver::Step() {
    // Game time stands still while a hosted service has yet to reply.
    while (game_->GetHost().services.HasRequestsOut())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    game_->Step();
    if (afterStep) afterStep();
}

void Driver::Wait(double seconds) {
    // Rounds to whole frames, so less than half a frame runs none. Hold relies on that when Click
    // passes 0.
    for (long frames = std::lround(seconds / app::kFrameSeconds); frames > 0; --frames) Step();
}

void Driver::WaitUntil(const std::function<bool()>& condition, double limitSeconds, std::string_view what) {
    // The condition is tested before the first step, so one that already holds costs no frame, and
    // again before the limit is checked, so one that comes true on the last step still counts.
    for (double waited = 0; !condition(); waited += app::kFrameSeconds) {
        if (waited >= limitSeconds)
            throw Failure(fmt::format("waited {} s in vain for {}", limitSeconds, what));
        Step();
    }
}

// An ambiguous path is an error rather than a pick of the first match. The two paths in the
// message show which name would tell them apart.
Node& Driver::Find(std::string_view path) const {
    const std::vector<ShownWidget> matches = MatchPath(path);
    if (matches.empty()) throw Failure(fmt::format("no shown widget matches {}", path));
    if (matches.size() > 1) {
        throw Failure(fmt::format("{} shown widgets match {}: {}, {}", matches.size(), path, matches[0].path,
                                  matches[1].path));
    }
    return *matches[0].node;
}

std::optional<std::string> Driver::Unseen(std::string_view path, std::string_view text) const {
    if (!IsShown(path)) return fmt::format("no shown widget matches {}", path);
    Node& widget = Find(path);
    const std::string shown = AllText(widget);
    if (shown.find(text) == shown.npos) return fmt::format("{} reads \"{}\", not \"{}\"", path, shown, text);
    // Without a text, a panel that is open under another counts.
    if (text.empty()) return std::nullopt;
    std::optional<std::string> covered;
    // One uncovered label with the text is enough, whatever lies over the others. If all of them
    // are covered, the last one looked at is reported.
    for (Text* label : widget.GetAllInChildren<Text>()) {
        const std::string plain = label->Plain();
        if (!label->node().IsShown() || plain.empty() || plain.find(text) == plain.npos) continue;
        const Node* cover = CoverOf(label->node());
        if (!cover) return std::nullopt;
        while (cover->Parent() && cover->name.empty()) cover = cover->Parent();
        covered = fmt::format("\"{}\" of {} is covered by {}", plain, path, cover->name);
    }
    return covered;
}

void Driver::Expect(std::string_view path, std::string_view text) const {
    if (const auto unseen = Unseen(path, text)) throw Failure(*unseen);
}

Vec2 Driver::Aim(Node& widget) const {
    Engine::Current().UpdateLayout();
    if (!widget.IsShown()) throw Failure(widget.name + " is hidden");
    // The widget that takes the press may lie above the given node: a label inside a button is
    // aimed at through the button.
    const Widget* target = widget.GetInParents<Widget>();
    if (!target || !target->node().blocksPointer) throw Failure(widget.name + " cannot be pressed");
    if (!target->IsInteractable()) throw Failure(widget.name + " is switched off");
    ScrollIntoView(widget);
    // Read only after the scroll, which may have moved the widget.
    const Vec2 centre = widget.WorldPosition();
    if (Pointer::WidgetAt(centre) != target) throw Failure(widget.name + " is covered by " + NameAt(centre));
    return centre;
}

void Driver::Click(std::string_view path, int count) {
    // The path is looked up before each click, because the frames after the last one may have
    // replaced or hidden the widget.
    for (int i = 0; i < count; ++i) Click(Find(path));
}

void Driver::Click(Node& widget) {
    Hold(widget, 0);
}

// Presses and releases at the same point, even if the widget moves meanwhile. The last step lets
// the game react to the release.
void Driver::Hold(Node& widget, double seconds) {
    const Vec2 point = Aim(widget);
    Finger().Press(point);
    Wait(seconds);
    Finger().Release(point);
    Step();
}

void Driver::Drag(Node& widget, Vec2 distance) {
    ScrollIntoView(widget);
    const Vec2 from = widget.WorldPosition();
    // Aim is not used here, so a node without any Widget above it can be dragged too.
    if (!IsUncovered(widget)) throw Failure(widget.name + " is covered by " + NameAt(from));
    // Canvas y points down and world y up: a distance of (0, 100) moves the pointer by -100 /
    // kCanvasPerWorldUnit in world y.
    const Vec2 to = from + distance * Vec2{1, -1} / kCanvasPerWorldUnit;
    Finger().Press(from);
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        // The first of 12 frames goes a twelfth of the way and the last reaches `to`. The float
        // factor matters: whole-number division would give 0 until the last frame.
        Finger().Move(Lerp(from, to, 1.0f * frame / kDragFrames));
        Step();
    }
    Finger().Release(to);
    Step();
}

void Driver::Type(Node& field, std::string_view text) {
    // Checked before the click, so that a wrong node is not pressed.
    if (!field.Get<InputField>()) throw Failure(field.name + " is no text field");
    Click(field);
    if (InputField* focused = Finger().Focused()) Engine::Current().RunEvent([&] { focused->Insert(text); });
    Step();
}

void Driver::PressKey(std::string_view name) {
    const auto key = std::ranges::find(kKeys, name, &std::pair<std::string_view, Key>::first);
    if (key == std::end(kKeys)) throw Failure(fmt::format("there is no key {}", name));
    // The key goes to whichever field has the focus, so a Click or Type on a field has to come
    // first.
    InputField* field = Finger().Focused();
    if (!field) throw Failure("no text field has the keyboard");
    Engine::Current().RunEvent([&] { field->PressKey(key->second); });
    Step();
}

Json Driver::Tree() const {
    Json widgets = Json::array();
    // The rect is where the widget lies now, even if scrolled away, while clickable is tried as if
    // it were scrolled into view.
    for (const auto& [node, path] : ShownWidgets()) {
        Json& widget = widgets.emplace_back(
            Json{{"path", path}, {"rect", CanvasRect(*node)}, {"clickable", IsClickable(*node)}});
        if (const auto text = OwnText(*node)) widget["text"] = *text;
    }
    return widgets;
}

void Driver::Shot(const std::string& file, int width) {
    // Made at the first shot and kept for later ones, with the fonts of the running game.
    if (!painter_) painter_ = std::make_unique<Painter>(game_->Fonts());
    Engine::Current().UpdateLayout();
    const DrawList& quads = painter_->Paint(Engine::Current().Root(), width);
    try {
        Rasterize(quads, width, Painter::ScreenHeight(width)).SavePng(file);
    } catch (const base::FatalError& error) {
        throw Failure(error.what());
    }
}

Json Driver::Saved(std::string_view key) const {
    return game_->GetHost().saveFile.Load(key).value_or(Json());
}

void Driver::Store(std::string_view key, const Json& value) {
    storage::SaveFile& file = game_->GetHost().saveFile;
    file.Save(key, value);
    // Committed at once, so the value does not depend on how the run ends.
    if (file.Commit() != storage::CommitResult::Saved) throw Failure("the save file cannot be written");
}

void Driver::SignIn() {
    const auto isPastTitle = [] { return Engine::Current().SceneName() != "Title"; };
    // IsShown has to come before Find, which throws if the button is not there. Without a
    // clickable button the wait below simply begins.
    if (!isPastTitle() && IsShown("GoogleLoginB") && IsClickable(Find("GoogleLoginB"))) Click("GoogleLoginB");
    WaitUntil([&] { return isPastTitle() || IsShown("AgreementP"); }, kSignInLimitSeconds, "the sign-in");
    if (!isPastTitle()) Click("AgreementP/AgreeB");
    WaitUntil([] { return Engine::Current().SceneName() == "Play"; }, kSignInLimitSeconds, "the play scene");
    Wait(0.2);
}

void Driver::Close() {
    game_->Close();
    isClosed_ = true;
}

void Driver::Restart(double secondsLater) {
    // Has an effect only if a start time was given. The clock must be read here, since StartAgain
    // destroys the game that keeps it.
    if (options_.startTime) options_.startTime = game_->Now().AddSeconds(secondsLater);
    StartAgain();
}

void Driver::RestartAt(base::DateTime time) {
    options_.startTime = time;
    StartAgain();
}

void Driver::StartAgain() {
    // Each run gets its own seed, yet a series can be repeated: starting from 5, the runs use 5,
    // 6, 7.
    ++options_.seed;
    painter_.reset();
    // Reads the flag and clears it in one go, so a Close spares only the next restart from the
    // Kill.
    if (!std::exchange(isClosed_, false)) game_->Kill();
    // Without this, the assignment below would build the new game while the old one still exists.
    game_.reset();
    game_ = std::make_unique<app::GameInstance>(options_);
}

}  // namespace drive
