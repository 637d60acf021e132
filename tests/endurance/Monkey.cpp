/*
 * Plays the game at random by pressing and holding widgets, typing, swiping and disturbing the
 * service. A press goes through AnyReachable, which gathers the active widgets by name and returns
 * one that can be clicked. Every choice is drawn from one seeded generator, so an added or
 * reordered draw changes all that follows from a seed. When the game asks to quit, it is restarted
 * and signed in again.
 */
#include "endurance/Monkey.h"

#include "frame/Game.h"

namespace tests {
namespace {

const std::string kTexts[] = {"안녕하세요",    "abc",         "12",       "-5",
                              "1e308",         "99999999999", " ",        "<color=red>붉은",
                              "'; DROP TABLE", "\xff",        "{} %s @n", std::string(400, 'w')};
constexpr const char* kKeys[] = {"enter", "enter", "backspace", "delete", "left", "home"};

// An inactive node hides its whole subtree. The keys view the nodes' own names, so the map must
// not outlive the nodes.
void CollectWidgets(const Node& node, std::map<std::string_view, std::vector<Node*>>& byName) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        if (!child.IsActive()) continue;
        if (child.blocksPointer && child.Get<Widget>()) byName[child.name].push_back(&child);
        CollectWidgets(child, byName);
    }
}

}  // namespace

void Monkey::Act() {
    if (Chance(100)) {
        Disturb();
    } else if (Chance(12)) {
        Swipe();
    } else {
        UseWidget();
    }
    if (game_.Game().GetHost().wantsToQuit) Restart();
}

bool Monkey::FindWayOut() {
    for (int presses = 0; presses < 1000; ++presses) {
        if (drive::IsClickable(Ui().TouchScreenButton->node())) return true;
        UseWidget();
        game_.Wait(0.1);
        if (game_.Game().GetHost().wantsToQuit) Restart();
    }
    return false;
}

Vec2 Monkey::AnyPoint() {
    // Spans 1.1 times the world's width and height around zero, so some points fall beyond half
    // the size.
    return Vec2{random_.Range(-0.55f, 0.55f), random_.Range(-0.55f, 0.55f)} * Vec2{kWorldWidth, kWorldHeight};
}

// By name first, so that a list of a hundred like buttons does not crowd out the others.
Node* Monkey::AnyReachable() {
    std::map<std::string_view, std::vector<Node*>> byName;
    CollectWidgets(Engine::Current().Root(), byName);
    while (!byName.empty()) {
        auto& [name, nodes] = AnyOf(byName);
        // The last of a name is the frontmost, which may be the only one that is not covered.
        for (Node* node : {AnyOf(nodes), nodes.back()}) {
            if (drive::IsClickable(*node)) return node;
        }
        // The view is copied because name refers to the key that erase destroys. Each pass drops
        // one name, so the search ends.
        byName.erase(std::string_view(name));
    }
    return nullptr;
}

void Monkey::UseWidget() {
    Node* widget = AnyReachable();
    if (!widget) return game_.Wait(0.25);
    lastAction_ = widget->name;
    // Keeps the minimum per name: a widget of 90 by 60 gives 60, and a later one of 80 by 50
    // lowers it to 50.
    float& side = pressed_.try_emplace(widget->name, kCanvasWidth).first->second;
    side = std::min({side, widget->Size().x, widget->Size().y});
    if (widget->Get<InputField>()) {
        game_.Type(*widget, AnyOf(kTexts));
        if (Engine::Current().pointer.Focused()) game_.PressKey(AnyOf(kKeys));
    } else {
        game_.Hold(*widget, Chance(60) ? 1.4 : 0);
    }
}

// Anywhere, whatever lies there.
void Monkey::Swipe() {
    lastAction_ = "a swipe";
    Pointer& pointer = Engine::Current().pointer;
    const Vec2 from = AnyPoint();
    // One swipe in three ends where it began, which makes it a tap.
    const Vec2 to = Chance(3) ? from : AnyPoint();
    pointer.Press(from);
    for (const float share : {0.3f, 1.0f}) {
        game_.Step();
        pointer.Move(Lerp(from, to, share));
    }
    pointer.Release(to);
    pointer.Wheel(to, random_.Range(-3.0f, 3.0f));
    game_.Step();
}

void Monkey::Disturb() {
    lastAction_ = "a disturbance";
    if (Chance(25)) return Restart();
    online::Services& services = game_.Game().GetHost().services;
    // Both settings are drawn anew, so an outage lasts until a later draw ends it.
    services.SetOutage(Chance(4));
    services.SetLatency(Chance(3) ? random_.Range(0.0f, 20.0f) : 0);
    game_.Wait(random_.Range(0.0f, 6.0f));
}

void Monkey::Restart() {
    lastAction_ = "a restart";
    game_.Restart(Chance(2) ? random_.Range(0.0f, 200'000.0f) : 0);
    game_.SignIn();
}

}  // namespace tests
