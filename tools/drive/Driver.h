#pragma once

#include <nlohmann/json.hpp>

#include "app/GameInstance.h"
#include "drive/WidgetPaths.h"
#include "engine/render/Painter.h"

namespace drive {

// A command that could not be carried out, or an expectation that did not hold.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Plays the real game without a window, through the real hit test. Every operation throws a Failure that
// says why it could not be done. docs/driver.md lists the text commands.
class Driver final {
public:
    explicit Driver(app::Options options);

    // Carries out one text command and gives its answer, {"ok": true, ...} or {"ok": false, "error": ...}.
    Json Execute(std::string_view line);

    void Step();
    void Wait(double seconds);
    // Runs frames until the condition holds; `what` names it in the failure.
    void WaitUntil(const std::function<bool()>& condition, double limitSeconds, std::string_view what);

    engine::Node& Find(std::string_view path) const;
    bool IsShown(std::string_view path) const { return !MatchPath(path).empty(); }
    std::string TextOf(std::string_view path) const { return AllText(Find(path)); }
    // Fails if no shown text of the widget holds `text`, or if every one that does is hidden under something
    // drawn over it.
    void Expect(std::string_view path, std::string_view text) const;
    // Why Expect would fail, or nothing.
    std::optional<std::string> Unseen(std::string_view path, std::string_view text) const;

    void Click(std::string_view path, int count = 1);
    void Click(engine::Node& widget);
    void Hold(engine::Node& widget, double seconds);
    // In canvas units, with y down.
    void Drag(engine::Node& widget, engine::Vec2 distance);
    // Clicks the field, then types after what it holds.
    void Type(engine::Node& field, std::string_view text);
    // For the field that has the keyboard: enter, backspace, delete, left, right, home or end.
    void PressKey(std::string_view name);

    Json Tree() const;
    void Shot(const std::string& file, int width = 540);
    // Null if the save file has no such key.
    Json Saved(std::string_view key) const;
    void Store(std::string_view key, const Json& value);

    // From the title to the play scene, agreeing to the terms if asked, and on until the first answers are
    // in.
    void SignIn();
    // What closing the window does; the next restart then ends the run as the window's process ends.
    void Close();
    // Ends the run as SIGKILL would, unless it was closed, and starts again on the title screen that much
    // later.
    void Restart(double secondsLater = 0);
    // The same, with the clock set to this time, which may lie before the last run's.
    void RestartAt(base::DateTime time);

    app::GameInstance& Game() const { return *game_; }

    // Runs after each step; a benchmark shows the frame there.
    std::function<void()> afterStep;

private:
    engine::Vec2 Aim(engine::Node& widget) const;
    void StartAgain();

    app::Options options_;
    std::unique_ptr<app::GameInstance> game_;
    std::unique_ptr<engine::Painter> painter_;
    bool isClosed_ = false;
};

}  // namespace drive
