/*
 * Turns the points of one pointer into presses, drags, clicks, scrolling and keyboard focus. Press
 * picks the targets by hit test, Move feeds the pressed widget or, past the threshold, the scroll
 * view, and Release ends whichever is under way. Once scrolling starts the widget is let go, so
 * that press cannot also click. Targets are kept as Handles and tested again after callbacks,
 * since a listener may destroy them.
 */
#include "engine/ui/Pointer.h"

#include <climits>

#include "engine/Engine.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

constexpr float kDragThreshold = 28 / kCanvasPerWorldUnit;

ScrollView* ScrollViewAt(Vec2 point) {
    const Node* hit = Pointer::HitTest(point);
    return hit ? hit->GetInParents<ScrollView>() : nullptr;
}

}  // namespace

struct Pointer::Hit {
    Node* node = nullptr;
    int order = INT_MIN;
};

void Pointer::HitTest(Node& node, const Affine& parentToWorld, int order, Vec2 point, Hit& best) {
    if (!node.IsActive()) return;
    const Affine toWorld = parentToWorld * node.LocalTransform();
    // A node without an order of its own takes its parent's.
    order = node.sortingOrder.value_or(order);
    if (node.blocksPointer || node.clipsChildren) {
        const bool inside = (toWorld * Rect::Centred(node.Size())).Contains(point);
        // Nothing below a clipping node can be hit outside it, so the whole branch is skipped.
        if (!inside && node.clipsChildren) return;
        // With >= the last node visited wins a tie: a child over its parent, a later sibling over
        // an earlier one.
        if (inside && node.blocksPointer && order >= best.order) best = {&node, order};
    }
    for (const auto& child : node.children_) HitTest(*child, toWorld, order, point, best);
}

Node* Pointer::HitTest(Vec2 point) {
    if (!Rect::Centred({kWorldWidth, kWorldHeight}).Contains(point)) return nullptr;
    // Sizes and positions may be out of date until the layout has run.
    Engine::Current().UpdateLayout();
    Hit best;
    HitTest(Engine::Current().Root(), {}, 0, point, best);
    return best.node;
}

Widget* Pointer::WidgetAt(Vec2 point) {
    const Node* hit = HitTest(point);
    return hit ? hit->GetInParents<Widget>() : nullptr;
}

void Pointer::Press(Vec2 point) {
    if (std::exchange(isDown_, true)) return;
    position_ = pressPoint_ = point;
    isScrolling_ = false;
    Engine::Current().RunEvent([&] {
        const Node* hit = HitTest(point);
        Widget* widget = hit ? hit->GetInParents<Widget>() : nullptr;
        pressed_ = widget && widget->IsInteractable() ? widget : nullptr;
        scrollView_ = hit && !(widget && widget->FollowsDrags()) ? hit->GetInParents<ScrollView>() : nullptr;
        if (scrollView_) scrollView_->Halt();
        // A press on anything but an interactable text field passes null here and so takes the
        // focus away.
        Focus(dynamic_cast<InputField*>(pressed_.Get()));
        onPress.Emit(point);
        if (pressed_) pressed_->OnPointerDown(point);
    });
}

void Pointer::Move(Vec2 point) {
    const Vec2 last = std::exchange(position_, point);
    if (!isDown_) return;
    Engine::Current().RunEvent([&] {
        if (scrollView_ && !isScrolling_ && Length(point - pressPoint_) > kDragThreshold) {
            isScrolling_ = true;
            // Makes up the way covered before the threshold was crossed; the last step is added
            // below. For a press at y 0 that moves to 2 and then crosses at 5, the view is dragged
            // by 2 and then by 3.
            scrollView_->DragBy(last.y - pressPoint_.y);
            if (Widget* widget = std::exchange(pressed_, {}).Get()) widget->OnPointerUp();
        }
        if (isScrolling_ && scrollView_) scrollView_->DragBy(point.y - last.y);
        if (pressed_) pressed_->OnDrag(point);
    });
}

void Pointer::Release(Vec2 point) {
    if (!isDown_) return;
    // Done while the pointer still counts as down, so that the last stretch can still drag or
    // start a scroll.
    Move(point);
    isDown_ = false;
    Engine::Current().RunEvent([&] {
        if (isScrolling_ && scrollView_) scrollView_->LetGo();
        const Handle<Widget> widget = std::exchange(pressed_, {});
        if (widget) widget->OnPointerUp();
        // Tested again because OnPointerUp may have destroyed or disabled the widget. A click also
        // needs the release to land on the widget that was pressed.
        if (widget && widget->IsInteractable() && WidgetAt(point) == widget.Get()) widget->OnClick();
    });
}

void Pointer::Wheel(Vec2 point, float notches) {
    constexpr float kCanvasPerNotch = 180;
    if (ScrollView* view = ScrollViewAt(point)) view->SetOffset(view->Offset() - notches * kCanvasPerNotch);
}

InputField* Pointer::Focused() const {
    return focused_.Get();
}

void Pointer::Focus(InputField* field) {
    // The new field is stored before either one is told, so both find it in Focused(). A field
    // that has died reads as null and is not called.
    InputField* before = std::exchange(focused_, field).Get();
    if (before == field) return;
    if (before) before->OnFocusChanged();
    if (field) field->OnFocusChanged();
}

}  // namespace engine
