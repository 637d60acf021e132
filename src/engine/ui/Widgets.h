#pragma once

#include "engine/render/Graphics.h"

namespace engine {

// Base of everything that answers to the pointer.
class Widget : public Component {
public:
    bool IsInteractable() const { return interactable_; }
    virtual void SetInteractable(bool interactable) { interactable_ = interactable; }

    // True if a drag that starts here belongs to the widget and not to a list around it.
    virtual bool FollowsDrags() const { return false; }
    virtual void OnPointerDown(Vec2 /*point*/) {}
    virtual void OnDrag(Vec2 /*point*/) {}
    // Ends every press, also one that became a drag of a list or was released elsewhere.
    virtual void OnPointerUp() {}
    virtual void OnClick() {}

    void Awake() override { node().blocksPointer = true; }

private:
    bool interactable_ = true;
};

// Sinks while it is pressed and dims while it is switched off.
class Button final : public Widget {
public:
    Signal<> onClick;
    Signal<> onPointerDown;
    Signal<> onPointerUp;

    // The picture on the button's own node, or null.
    Image* GetImage() const { return node().Get<Image>(); }

    void SetInteractable(bool interactable) override;
    void OnPointerDown(Vec2 point) override;
    void OnPointerUp() override;
    void OnClick() override { onClick.Emit(); }

private:
    void ShowState(bool pressed);
};

// A value within a range, shown by a filled image. With a knob the player can drag it; without, it is a bar.
class Slider final : public Widget {
public:
    Image* fill = nullptr;
    Node* knob = nullptr;
    Signal<float> onValueChanged;

    float Value() const { return value_; }
    // Keeps the value within the range, and emits if it changed.
    void SetValue(float value);
    void SetRange(float min, float max);

    void Awake() override {}
    void LateUpdate() override;
    bool FollowsDrags() const override { return knob != nullptr; }
    void OnPointerDown(Vec2 point) override { OnDrag(point); }
    void OnDrag(Vec2 point) override;

private:
    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
};

// A vertical list that clips its content and follows drags, with inertia, and the wheel.
class ScrollView final : public Component {
public:
    // The child that moves; it is anchored to the top.
    Node* content = nullptr;
    // Emitted once in a frame in which the content moved or was rearranged.
    Signal<> onChanged;

    // How far the content has moved up, in canvas units; kept between 0 and MaxOffset().
    float Offset() const { return offset_; }
    float MaxOffset() const;
    void SetOffset(float offset);
    // Also for content that was added in this frame.
    void ScrollToEnd();
    // Scrolls just far enough to show a descendant.
    void Reveal(const Node& descendant);

    void Halt();
    void DragBy(float worldDistance);
    void LetGo() { isDragged_ = false; }
    void OnContentArranged();

    void Awake() override;
    void Update() override;
    void OnDisable() override { Halt(); }

private:
    float offset_ = 0;
    float lastOffset_ = 0;
    float velocity_ = 0;
    bool isDragged_ = false;
    bool hasChanged_ = false;
    bool wantsEnd_ = false;
};

enum class Key { Backspace, Delete, Left, Right, Home, End, Enter };

// One line of typed text. What an input method is still composing shows at the caret, and becomes part of
// the text when the method commits it or the field loses the keyboard.
class InputField final : public Widget {
public:
    Text* label = nullptr;
    // Shown while the field is empty.
    Node* placeholder = nullptr;
    int maxLetters = 100;
    // A name that others are shown: the invisible letters that format text are left out too.
    bool isName = false;
    // Enter was pressed.
    Signal<> onSubmit;
    // The player changed the text.
    Signal<> onChanged;
    // Letters were left out for going past maxLetters.
    Signal<> onTooLong;

    std::string GetText() const;
    void SetText(std::string_view text);
    bool IsFocused() const;

    // Typed or pasted text; line breaks and other control characters are left out.
    void Insert(std::string_view text);
    void SetComposition(std::string_view text);
    void PressKey(Key key);
    void OnFocusChanged();

    void Update() override;
    void OnDisable() override;

private:
    std::u32string Printable(std::string_view text) const;
    void InsertLetters(const std::u32string& letters);
    void Redraw();

    std::u32string letters_;
    std::u32string composition_;
    std::size_t caret_ = 0;
};

}  // namespace engine
