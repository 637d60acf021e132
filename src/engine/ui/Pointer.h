#pragma once

#include "engine/scene/Node.h"

namespace engine {

class InputField;
class ScrollView;
class Widget;

// The one finger. It takes points in the world, finds the widget under them, and tells a click from a
// drag. It also knows which text field has the keyboard.
class Pointer final {
public:
    // Emitted at every press, wherever it lands.
    Signal<Vec2> onPress;

    void Press(Vec2 point);
    void Move(Vec2 point);
    void Release(Vec2 point);
    // Positive notches scroll towards the top.
    void Wheel(Vec2 point, float notches);

    Vec2 Position() const { return position_; }
    // The frontmost node at that point that blocks the pointer, or null.
    static Node* HitTest(Vec2 point);
    static Widget* WidgetAt(Vec2 point);

    InputField* Focused() const;
    void Focus(InputField* field);

private:
    struct Hit;

    static void HitTest(Node& node, const Affine& parentToWorld, int order, Vec2 point, Hit& best);

    Vec2 position_{0};
    Vec2 pressPoint_{0};
    Handle<Widget> pressed_;
    Handle<ScrollView> scrollView_;
    Handle<InputField> focused_;
    bool isDown_ = false;
    bool isScrolling_ = false;
};

}  // namespace engine
