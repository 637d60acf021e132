#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/scene/Object.h"

namespace engine {

class Graphic;
class Node;
class Text;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

float ApplyEase(Ease ease, float t);

// A running change of one value. It plays by itself from the next tween step on, reads its start value
// when it begins, and is dropped without completing when its target dies.
class Tween final {
public:
    struct State;

    Tween() = default;
    explicit Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // The default is Ease::OutQuad.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    Tween OnComplete(std::function<void()> callback) const;
    // Of a sequence: plays `tween` from that time on. The sequence completes with its last tween.
    Tween Insert(float time, const Tween& tween) const;
    // Stops where it is, without completing.
    void Kill() const;
    bool IsPlaying() const;

private:
    std::shared_ptr<State> state_;
};

// Steps all running tweens; completion callbacks run after all of them have moved.
class Tweens final {
public:
    using Apply = std::function<void(float eased)>;

    // `begin` is called when the tween's delay is over and returns what to do at each step.
    Tween Play(const Object& target, float seconds, std::function<Apply()> begin);
    void Kill(const Object& target);
    void Step(float seconds);

private:
    std::vector<std::shared_ptr<Tween::State>> playing_;
};

namespace tween {

Tween Move(Node& node, Vec2 worldPosition, float seconds);
Tween LocalMove(Node& node, Vec2 position, float seconds);
Tween LocalMoveY(Node& node, float y, float seconds);
Tween Scale(Node& node, Vec2 scale, float seconds);
Tween Tint(Graphic& graphic, Color color, float seconds);
Tween Fade(Graphic& graphic, float alpha, float seconds);
// Jolts `vibrato` times a second by up to `strength` parent units, fading out. It only changes where the
// node is drawn, so overlapping shakes never leave it displaced.
Tween Shake(Node& node, float seconds, float strength, int vibrato, float randomnessDegrees);
// Reveals the line letter by letter, and replaces any line that is still being typed.
Tween Typewrite(Text& text, std::string line, float seconds);
// Calls `apply` with the eased progress from 0 to 1.
Tween Custom(const Object& target, float seconds, Tweens::Apply apply);
Tween Sequence(const Object& target);
// Kills every tween of that node or component.
void Kill(const Object& target);

}  // namespace tween
}  // namespace engine
