/*
 * Gives the nodes on the canvas paths such as "Canvas/Shop/Row#2", finds widgets by shortened
 * paths, and tells what they read and whether they can be pressed or seen. The list is built from
 * the live tree at each call, so a path holds only for what is active at that moment. Presses are
 * judged by the engine's own hit test, sight by going through the nodes in drawing order. Checks
 * that scroll a widget into view for a trial put the scroll offset back afterwards.
 */
#include "drive/WidgetPaths.h"

#include <ranges>

#include "engine/Engine.h"
#include "engine/ui/Widgets.h"

namespace drive {

using namespace engine;

namespace {

using Names = std::vector<std::string_view>;

// The named nodes next below `node`, looking through those without a name.
void CollectNamed(const Node& node, std::vector<Node*>& named) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        // An inactive node takes everything below it out of the list.
        if (!child.IsActive()) continue;
        // The descent stops at a named node; CollectWidgets goes on from there with a longer path.
        child.name.empty() ? CollectNamed(child, named) : named.push_back(&child);
    }
}

void CollectWidgets(const Node& parent, const std::string& prefix, std::vector<ShownWidget>& widgets) {
    std::vector<Node*> named;
    CollectNamed(parent, named);
    std::map<std::string_view, int> total, seen;
    // Counted before any path is built, because the first of several namesakes already needs its
    // "#1". Three nodes named "Row" become "Row#1" to "Row#3", while a single one stays "Row".
    for (const Node* node : named) ++total[node->name];
    for (Node* node : named) {
        std::string path = prefix + "/" + node->name;
        std::ranges::replace(path, ' ', '_');
        if (total[node->name] > 1) path += "#" + std::to_string(++seen[node->name]);
        widgets.push_back({node, path});
        CollectWidgets(*node, path, widgets);
    }
}

Names Split(std::string_view path) {
    Names names;
    for (const auto name : std::views::split(path, '/')) names.emplace_back(name.begin(), name.end());
    return names;
}

bool NameMatches(std::string_view wanted, std::string_view name) {
    // Without a '#', find gives npos and substr keeps the whole name.
    return wanted == name || wanted == name.substr(0, name.find('#')) ||
           (wanted.ends_with("#1") && wanted.substr(0, wanted.size() - 2) == name);
}

// Compares from the last name backwards and succeeds once `wanted` is used up, which is why
// leading names may be missing. "Shop/Buy" fits "Canvas/Shop/Panel/Buy" only with gaps allowed, as
// "Panel" stands between. `wanted` must not be empty.
bool PathMatches(const Names& wanted, std::string_view path, bool allowGaps) {
    // The last name has to match even with gaps allowed; otherwise "Shop" would match everything
    // below the shop.
    if (!NameMatches(wanted.back(), path.substr(path.rfind('/') + 1))) return false;
    auto next = wanted.rbegin();
    for (const Names names = Split(path); const std::string_view name : names | std::views::reverse) {
        if (NameMatches(*next, name)) {
            if (++next == wanted.rend()) return true;
        } else if (!allowGaps) {
            return false;
        }
    }
    return false;
}

// What the painter draws, in its order: by sorting order, then tree order.
struct Drawn {
    Node* node;
    int order;
    // Of what is left of it after the clips of its parents, in the world.
    Rect visible;
    float alpha;
};

void CollectDrawn(Node& node, int order, Rect clip, float alpha, std::vector<Drawn>& drawn) {
    if (!node.IsActive() || node.culled) return;
    // A node without a sorting order of its own takes its parent's.
    order = node.sortingOrder.value_or(order);
    alpha *= node.flourish.tint.a;
    drawn.push_back({&node, order, node.WorldRect().Intersect(clip), alpha});
    // Comes after the node itself is recorded, since its clip applies to its children and not to
    // itself.
    if (node.clipsChildren) clip = clip.Intersect(node.WorldRect());
    for (int i = 0; i < node.ChildCount(); ++i) CollectDrawn(node.Child(i), order, clip, alpha, drawn);
}

// A panel, a bar or a button: pictures and icons have clear corners, and a dimmed backdrop lets through.
bool Hides(const Drawn& drawn, Vec2 point) {
    constexpr float kHidingAlpha = 0.9f;
    if (!drawn.visible.Contains(point)) return false;
    for (const auto& component : drawn.node->Components()) {
        const auto* image = dynamic_cast<const Image*>(component.get());
        // Both alphas count: a panel of 0.95 under a parent faded to 0.5 comes to 0.475 and hides
        // nothing.
        if (image && image->color.a * drawn.alpha >= kHidingAlpha &&
            (image->mode == Image::Mode::Sliced || image->mode == Image::Mode::Solid))
            return true;
    }
    return false;
}

bool IsWithin(const Node* node, const Node& ancestor) {
    for (; node; node = node->Parent()) {
        if (node == &ancestor) return true;
    }
    return false;
}

}  // namespace

std::vector<ShownWidget> ShownWidgets() {
    Engine::Current().UpdateLayout();
    std::vector<Node*> roots;
    CollectNamed(Engine::Current().Root(), roots);
    std::vector<ShownWidget> widgets;
    for (const Node* root : roots) {
        // The canvas begins each path but is not listed itself, so "Canvas/Shop" can match where
        // "Canvas" alone does not.
        if (root->name == "Canvas") CollectWidgets(*root, root->name, widgets);
    }
    return widgets;
}

std::vector<ShownWidget> MatchPath(std::string_view path) {
    const Names wanted = Split(path);
    const std::vector<ShownWidget> widgets = ShownWidgets();
    std::vector<ShownWidget> matches;
    // The strict pass goes first, so names that follow each other directly win over a match with
    // gaps, which is tried only if the first pass finds nothing.
    for (const bool allowGaps : {false, true}) {
        if (wanted.empty() || !matches.empty()) break;
        std::ranges::copy_if(widgets, std::back_inserter(matches), [&](const ShownWidget& widget) {
            return PathMatches(wanted, widget.path, allowGaps);
        });
    }
    return matches;
}

std::optional<std::string> OwnText(Node& node) {
    // An empty field still gives a text, the empty one, whereas a button without a caption gives
    // none.
    if (const auto* field = node.Get<InputField>()) return field->GetText();
    if (const auto* text = node.Get<Text>()) return text->Plain();
    const std::string caption = node.Get<Button>() ? AllText(node) : "";
    return caption.empty() ? std::nullopt : std::optional(caption);
}

std::string AllText(Node& node) {
    if (const auto* field = node.Get<InputField>()) return field->GetText();
    std::string all;
    for (const Text* text : node.GetAllInChildren<Text>()) {
        if (text->node().IsShown() && !text->Get().empty()) all += (all.empty() ? "" : "\n") + text->Plain();
    }
    return all;
}

void ScrollIntoView(Node& node) {
    // The search starts at the parent, so a scroll view is not asked to reveal itself. The node
    // must therefore have a parent.
    if (auto* view = node.Parent()->GetInParents<ScrollView>()) view->Reveal(node);
}

bool IsUncovered(Node& node) {
    const Node* hit = Pointer::HitTest(node.WorldPosition());
    // A hit on something inside the node, such as its label, counts as a hit on the node. If
    // nothing is hit, both loops run out and the answer is false.
    for (const Node* above = hit; above; above = above->Parent()) {
        if (above == &node) return true;
    }
    // A picture or label lets the press through to what it lies on.
    for (const Node* above = &node; above; above = above->Parent()) {
        if (above == hit) return true;
    }
    return false;
}

const Node* CoverOf(Node& node) {
    auto* view = node.Parent() ? node.Parent()->GetInParents<ScrollView>() : nullptr;
    const float offset = view ? view->Offset() : 0;
    ScrollIntoView(node);
    // The scroll may have moved the node, and the rectangles gathered below must show where it is
    // now.
    Engine::Current().UpdateLayout();
    std::vector<Drawn> drawn;
    CollectDrawn(Engine::Current().Root(), 0, Rect::Centred({kWorldWidth, kWorldHeight}), 1, drawn);
    // Must be stable: nodes of equal order keep their tree order, which decides who is drawn over
    // whom.
    std::ranges::stable_sort(drawn, {}, &Drawn::order);
    const Vec2 centre = node.WorldPosition();
    const auto own = std::ranges::find(drawn, &node, &Drawn::node);
    const Node* cover = nullptr;
    // Only what is drawn after the node can cover it, and its own children do not count. A node
    // that is not drawn at all gets null. With several covers, the first one drawn is returned,
    // not the topmost.
    for (auto later = own == drawn.end() ? own : own + 1; later != drawn.end() && !cover; ++later) {
        if (!IsWithin(later->node, node) && Hides(*later, centre)) cover = later->node;
    }
    if (view) view->SetOffset(offset);
    return cover;
}

bool IsClickable(Node& node) {
    const Widget* widget = node.GetInParents<Widget>();
    // Unlike Driver::Aim, which throws with the reason, this only answers no.
    if (!widget || !widget->IsInteractable() || !widget->node().blocksPointer) return false;
    auto* view = node.Parent()->GetInParents<ScrollView>();
    const float offset = view ? view->Offset() : 0;
    ScrollIntoView(node);
    // The hit has to reach this very widget; another one on top of it, even a working button,
    // gives false.
    const bool reached = Pointer::WidgetAt(node.WorldPosition()) == widget;
    if (view) view->SetOffset(offset);
    return reached;
}

}  // namespace drive
