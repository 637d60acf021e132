#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class Layout;

// What a node asks of the layout, in its parent's units.
struct Box {
    // Zero on an axis means "whatever there is room for".
    Vec2 size{0};
    // Share of a row's or column's spare room; it replaces the size along that axis.
    float grow = 0;
    // The place in a parent that does not arrange it: -1 is the left or bottom edge, 1 the right or top.
    // Without an anchor the node stays where it was put.
    std::optional<Vec2> anchor;
    Vec2 offset{0};
    Insets margin;
    // Keeps to its anchor even in a row, column or grid.
    bool floating = false;
};

// Applied to a node and its children only when they are drawn: shakes and pressed looks move nothing for
// real.
struct Flourish {
    Vec2 offset{0};
    float scale = 1;
    Color tint;
};

// One object of a scene. It owns its children and components, and is a rectangle of Size() centred on its
// position, which counts from the centre of its parent with y up.
class Node final : public Object {
public:
    explicit Node(std::string nodeName);
    ~Node() override;

    // Nodes without a name only give structure and are left out of widget paths.
    std::string name;
    // Holds for the whole subtree; higher is drawn later. Within one order, tree order decides.
    std::optional<int> sortingOrder;
    Flourish flourish;
    // Not drawn, but keeps its place in its list.
    bool culled = false;
    bool blocksPointer = false;
    bool clipsChildren = false;

    Node& AddChild(std::string childName);
    Node* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node& Child(int index) const { return *children_.at(index); }
    // A snapshot, so that a loop over it may move children away.
    std::vector<Node*> Children() const;
    // The first descendant of that name, shown or not.
    Node* Find(std::string_view descendantName) const;
    // Makes this the last child and keeps its local position and scale; the same parent changes nothing.
    void SetParent(Node& parent);
    void SetParentKeepingWorld(Node& parent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // The node leaves the tree and dies at once; its memory stays until the end of the frame.
    void Destroy();

    void SetActive(bool active);
    bool IsActive() const { return active_; }
    // Active, and so are all its parents.
    bool IsShown() const { return shown_; }

    Vec2 LocalPosition() const { return position_; }
    // Releases the node from its anchor.
    void SetLocalPosition(Vec2 position);
    Vec2 LocalScale() const { return scale_; }
    void SetLocalScale(Vec2 scale) { scale_ = scale; }
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    Vec2 WorldPosition() const { return WorldTransform().origin; }
    void SetWorldPosition(Vec2 position);
    Affine LocalTransform() const { return Affine::Of(position_, rotation_, scale_); }
    Affine WorldTransform() const;

    Vec2 Size() const { return size_; }
    Rect WorldRect() const { return WorldTransform() * Rect::Centred(size_); }
    void SetSize(Vec2 size);
    void SetHeight(float height);
    const Box& GetBox() const { return box_; }
    Box& EditBox();
    void InvalidateLayout();

    template <class T>
    T& Add() {
        using Step = void (Component::*)();
        auto component = std::make_unique<T>();
        T& added = *component;
        added.Component::addAnother_ = [](Node& node) -> Component& { return node.Add<T>(); };
        Attach(std::move(component), !std::is_same_v<decltype(&T::Update), Step>,
               !std::is_same_v<decltype(&T::LateUpdate), Step>, !std::is_same_v<decltype(&T::Start), Step>);
        return added;
    }

    // Adds a component of each field's type, from left to right, and points the field at it.
    template <class... T>
    void AddEach(T*&... fields) {
        ((fields = &Add<T>()), ...);
    }

    // The first component of that type on this node, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !parent_ ? found : parent_->GetInParents<T>();
    }

    // One for each node that has it, from this node down in tree order, shown or not.
    template <class T>
    std::vector<T*> GetAllInChildren() {
        std::vector<T*> all;
        Visit([&](Node& node) {
            if (T* found = node.Get<T>()) all.push_back(found);
        });
        return all;
    }

    // This node, then its descendants in tree order.
    void Visit(const std::function<void(Node&)>& visitor);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Engine;
    friend class Graphic;
    friend class Layout;
    friend class Painter;
    friend class Pointer;

    void Attach(std::unique_ptr<Component> component, bool updates, bool lateUpdates, bool starts);
    std::unique_ptr<Node> Detach();
    void RefreshShown();
    void CopyFrom(const Node& original);
    void NotifyCopied(const Node& original);

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Graphic*> graphics_;
    Layout* layout_ = nullptr;
    std::string templatePath_;
    Box box_;
    Vec2 position_{0};
    Vec2 scale_{1};
    Vec2 size_{0};
    float rotation_ = 0;
    bool active_ = true;
    bool shown_ = true;
    bool layoutDirty_ = true;
};

}  // namespace engine
