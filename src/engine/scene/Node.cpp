/*
 * Keeps the tree of nodes and tells components when they are added, shown, hidden or copied. A
 * change of parent or activity marks the layout dirty up to the root and then runs RefreshShown,
 * which passes the new state down and calls the components. These calls may change the tree again,
 * so the links are set before them and loops go by index. Destroyed nodes move to the engine's
 * graveyard, and copying first builds the whole subtree and then notifies it.
 */
#include "engine/scene/Node.h"

#include "engine/Engine.h"

namespace engine {

Routine Component::StartRoutine(const Routine& routine) {
    Engine::Current().routines.Start(*this, routine);
    return routine;
}

void Component::StopAllRoutines() {
    Engine::Current().routines.StopAll(*this);
}

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() {
    // Youngest first, so that a destructor still finds what was there before it.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

Node& Node::AddChild(std::string childName) {
    Node& child = *children_.emplace_back(std::make_unique<Node>(std::move(childName)));
    child.parent_ = this;
    // A new node is active, so it is shown just when its parent is; it has no components to tell
    // yet.
    child.shown_ = shown_;
    InvalidateLayout();
    return child;
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.push_back(child.get());
    return children;
}

Node* Node::Find(std::string_view descendantName) const {
    for (const auto& child : children_) {
        if (child->name == descendantName) return child.get();
        // A child's whole subtree is searched before its next sibling, so a deep match can win
        // over a direct child.
        if (Node* found = child->Find(descendantName)) return found;
    }
    return nullptr;
}

void Node::SetParent(Node& parent) {
    if (parent_ == &parent || !IsAlive()) return;
    // Detach takes the node from its old parent's list, so there must be one. The new parent must
    // not lie below this node.
    parent.children_.push_back(Detach());
    parent_ = &parent;
    InvalidateLayout();
    RefreshShown();
}

void Node::SetParentKeepingWorld(Node& parent) {
    // Worked out before the move, while the old parents still count.
    const Affine local = parent.WorldTransform().Inverse() * WorldTransform();
    SetParent(parent);
    SetLocalPosition(local.origin);
    // Lengths are positive, so the signs come from the old scale. A scale of -1 under a parent
    // scaled by 2 becomes -2 under an unscaled one.
    scale_ = {std::copysign(Length(local.x), scale_.x), std::copysign(Length(local.y), scale_.y)};
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) -
                            siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto self = Detach();
    auto& siblings = parent_->children_;
    // The index counts without the node itself: in A B C, moving A to 1 gives B A C.
    // SetAsLastSibling passes 3 here, which is clamped to 2.
    siblings.insert(siblings.begin() + std::clamp(index, 0, parent_->ChildCount()), std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->ChildCount());
}

void Node::Destroy() {
    if (!IsAlive()) return;
    // Hidden while still alive, since SetActive ignores dead nodes and OnDisable would not be
    // called.
    SetActive(false);
    Visit([](Node& node) {
        node.MarkDead();
        for (const auto& component : node.components_) component->MarkDead();
    });
    Engine::Current().graveyard_.push_back(Detach());
    parent_ = nullptr;
}

// Leaves parent_ as it was; SetSiblingIndex still uses it, and the other callers replace it.
std::unique_ptr<Node> Node::Detach() {
    auto& siblings = parent_->children_;
    const auto place = siblings.begin() + SiblingIndex();
    auto self = std::move(*place);
    siblings.erase(place);
    parent_->InvalidateLayout();
    return self;
}

void Node::SetActive(bool active) {
    if (active_ == active || !IsAlive()) return;
    active_ = active;
    InvalidateLayout();
    RefreshShown();
}

void Node::RefreshShown() {
    const bool shown = active_ && (!parent_ || parent_->shown_);
    // What is below depends on this state and its own activity, so nothing there can have changed
    // either.
    if (shown == shown_) return;
    // Set before the steps run, so that Attach itself enables a component that a step adds. The
    // count is taken beforehand to keep the loop from enabling it twice.
    shown_ = shown;
    // By index, and only while the state holds: a step may add to this node or hide it again.
    for (std::size_t i = 0, count = components_.size(); i < count && shown_ == shown; ++i) {
        shown ? components_[i]->OnEnable() : components_[i]->OnDisable();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshShown();
}

void Node::SetLocalPosition(Vec2 position) {
    position_ = position;
    // Goes past EditBox, so moving a node does not make the layout dirty.
    box_.anchor.reset();
}

void Node::SetWorldPosition(Vec2 position) {
    SetLocalPosition(parent_ ? parent_->WorldTransform().Inverse() * position : position);
}

Affine Node::WorldTransform() const {
    return parent_ ? parent_->WorldTransform() * LocalTransform() : LocalTransform();
}

void Node::SetSize(Vec2 size) {
    // The box holds the wish for the next layout; size_ makes Size() right at once.
    EditBox().size = size_ = size;
}

void Node::SetHeight(float height) {
    EditBox().size.y = size_.y = height;
}

Box& Node::EditBox() {
    // Marked when the box is handed out, not when it is written, so call this anew for each later
    // change.
    InvalidateLayout();
    return box_;
}

void Node::InvalidateLayout() {
    for (Node* node = this; node; node = node->parent_) node->layoutDirty_ = true;
}

void Node::Visit(const std::function<void(Node&)>& visitor) {
    visitor(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(visitor);
}

void Node::Attach(std::unique_ptr<Component> component, bool updates, bool lateUpdates, bool starts) {
    Component& added = *components_.emplace_back(std::move(component));
    added.node_ = this;
    // A component without a Start of its own counts as started from the beginning.
    added.started_ = !starts;
    if (!IsAlive()) return added.MarkDead();

    Engine& engine = Engine::Current();
    if (starts) engine.starting_.emplace_back(&added);
    if (updates) engine.updating_.emplace_back(&added);
    if (lateUpdates) engine.lateUpdating_.emplace_back(&added);
    added.Awake();
    // Read after Awake, which may have hidden the node.
    if (shown_) added.OnEnable();
}

// This node may already hold what the original's template made; the rest is added.
void Node::CopyFrom(const Node& original) {
    name = original.name;
    sortingOrder = original.sortingOrder;
    blocksPointer = original.blocksPointer;
    clipsChildren = original.clipsChildren;
    EditBox() = original.box_;
    // Written directly, because SetLocalPosition would drop the anchor just copied.
    position_ = original.position_;
    scale_ = original.scale_;
    size_ = original.size_;
    rotation_ = original.rotation_;
    SetActive(original.active_);
    // Components are matched by position: a copy that already has two of three gets only the
    // third. Their fields are left to OnCopied.
    while (components_.size() < original.components_.size()) {
        original.components_[components_.size()]->addAnother_(*this);
    }
    for (int i = 0; i < original.ChildCount(); ++i) {
        (i < ChildCount() ? Child(i) : AddChild("")).CopyFrom(original.Child(i));
    }
}

void Node::NotifyCopied(const Node& original) {
    // Relies on CopyFrom having made at least as many components and children as the original has.
    for (std::size_t i = 0; i < original.components_.size(); ++i) {
        components_[i]->OnCopied(*original.components_[i]);
    }
    for (int i = 0; i < original.ChildCount(); ++i) Child(i).NotifyCopied(original.Child(i));
}

}  // namespace engine
