/*
 * Drives a button, a slider, a scrolling list and a text field. Button derives its look in
 * ShowState before it signals a press or release. Slider sends each change through SetValue, and
 * LateUpdate places the picture from the result. ScrollView clamps its movement in SetOffset,
 * while Update compares the offset with the last frame's to measure a fling and to signal a change
 * once. InputField keeps typed letters apart from the composition, and Redraw shows the two
 * joined.
 */
#include "engine/ui/Widgets.h"

#include "base/Utf8.h"
#include "engine/Engine.h"

namespace engine {
namespace {

constexpr float kPressedScale = 0.95f;
constexpr Color kPressedTint{0.85f, 0.85f, 0.85f};
constexpr Color kDisabledTint{0.55f, 0.52f, 0.58f};
// The share of its speed that a flung list keeps after a second.
constexpr float kInertia = 0.05f;
// In canvas units per second; a slower fling stops, as the decay alone would never reach zero.
constexpr float kRestingSpeed = 20;
constexpr double kCaretBlinkSeconds = 1;

}  // namespace

void Button::SetInteractable(bool interactable) {
    Widget::SetInteractable(interactable);
    // Ends the pressed look as well, so a button switched off in mid-press does not stay shrunken.
    ShowState(false);
}

void Button::OnPointerDown(Vec2) {
    ShowState(true);
    onPointerDown.Emit();
}

void Button::OnPointerUp() {
    ShowState(false);
    onPointerUp.Emit();
}

void Button::ShowState(bool pressed) {
    node().flourish.scale = pressed ? kPressedScale : 1;
    node().flourish.tint = !IsInteractable() ? kDisabledTint : pressed ? kPressedTint : Color{};
}

void Slider::SetValue(float value) {
    value = value > min_ ? std::min(value, max_) : min_;  // also catches NaN
    // Stored before the signal, so a handler that asks for Value() gets the new one.
    if (std::exchange(value_, value) != value) onValueChanged.Emit(value);
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    // A reversed range shrinks to its lower end: 5 to 2 becomes 5 to 5, which LateUpdate shows as
    // empty without dividing by zero.
    max_ = std::max(min, max);
    SetValue(value_);
}

void Slider::LateUpdate() {
    const float share = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
    if (fill) fill->fillAmount = share;
    // The knob stays inside the bar: at widths 200 and 20 its centre runs from -90 to 90.
    if (knob) knob->SetLocalPosition({(share - 0.5f) * (node().Size().x - knob->Size().x), 0});
}

void Slider::OnDrag(Vec2 point) {
    if (!knob) return;
    const float x = (node().WorldTransform().Inverse() * point).x;
    // The inverse of LateUpdate: with 180 units of travel, x = 45 gives 0.25 + 0.5, three quarters
    // of the range.
    SetValue(Lerp(min_, max_, x / (node().Size().x - knob->Size().x) + 0.5f));
}

void ScrollView::Awake() {
    node().blocksPointer = true;
    node().clipsChildren = true;
}

float ScrollView::MaxOffset() const {
    return std::max(0.0f, content->Size().y - node().Size().y);
}

// With a view of 400 and content of 1000, offset 0 puts the content's centre at -300, so the tops
// meet, and the largest offset, 600, puts it at 300, so the bottoms meet.
void ScrollView::SetOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, MaxOffset());
    // Content that left its anchor before the first layout would never get its width.
    if (node().Size() == Vec2{0}) return;
    // Moved directly, so that scrolling lays nothing out again.
    content->SetLocalPosition({0, (node().Size().y - content->Size().y) / 2 + offset_});
}

void ScrollView::ScrollToEnd() {
    // The jump waits for OnContentArranged, because MaxOffset() still goes by the old height here.
    wantsEnd_ = true;
    node().InvalidateLayout();
}

void ScrollView::Reveal(const Node& descendant) {
    const Rect rect = node().WorldTransform().Inverse() * descendant.WorldRect();
    const float edge = node().Size().y / 2;
    // Too tall to fit, so it is centred instead.
    if (rect.Size().y > 2 * edge) return SetOffset(offset_ - rect.Centre().y);
    // At most one term is above zero. With an edge of 200, a top at 250 lowers the offset by 50, a
    // bottom at -260 raises it by 60, and a rect in full view changes nothing.
    SetOffset(offset_ - std::max(0.0f, rect.max.y - edge) + std::max(0.0f, -edge - rect.min.y));
}

void ScrollView::Halt() {
    velocity_ = 0;
    isDragged_ = false;
}

void ScrollView::DragBy(float worldDistance) {
    isDragged_ = true;
    SetOffset(offset_ + worldDistance * kCanvasPerWorldUnit);
}

void ScrollView::OnContentArranged() {
    // Setting the same offset again still matters: it clamps to the new height and places the
    // content.
    SetOffset(std::exchange(wantsEnd_, false) ? MaxOffset() : offset_);
    hasChanged_ = true;
}

void ScrollView::Update() {
    const float seconds = DeltaTime();
    if (isDragged_ && seconds > 0) {
        // Averaging with the last value evens out jerky frames, and a finger that rests before
        // letting go halves the speed each frame, so the list is not flung.
        velocity_ = Lerp(velocity_, (offset_ - lastOffset_) / seconds, 0.5f);
    } else if (std::abs(velocity_) > kRestingSpeed) {
        SetOffset(offset_ + velocity_ * seconds);
        // Raised to the frame's time, the decay is the same at any frame rate: 1000 falls to 50 in
        // a second.
        velocity_ *= std::pow(kInertia, seconds);
    }
    const bool moved = std::exchange(lastOffset_, offset_) != offset_;
    // The exchange stands first so that the flag is cleared even when the offset moved too.
    if (std::exchange(hasChanged_, false) || moved) onChanged.Emit();
}

std::string InputField::GetText() const {
    // Works on a copy, so a composition can push the last letters out of view without losing them:
    // with a limit of 5, "abcd" and "xy" composed at caret 2 give "abxyc".
    return base::EncodeUtf8(std::u32string(letters_).insert(caret_, composition_).substr(0, maxLetters));
}

std::u32string InputField::Printable(std::string_view text) const {
    std::u32string letters = base::DecodeUtf8(base::StripControlCharacters(text));
    if (isName) std::erase_if(letters, [](char32_t letter) { return !base::IsNameLetter(letter); });
    return letters;
}

void InputField::SetText(std::string_view text) {
    letters_.clear();
    caret_ = 0;
    // Leaves the caret at the end and drops any composition. onChanged stays silent, as the player
    // typed nothing.
    InsertLetters(Printable(text));
}

bool InputField::IsFocused() const {
    return Engine::Current().pointer.Focused() == this;
}

void InputField::InsertLetters(const std::u32string& letters) {
    const std::u32string fitting =
        letters.substr(0, std::max(0, maxLetters - static_cast<int>(letters_.size())));
    letters_.insert(caret_, fitting);
    caret_ += fitting.size();
    composition_.clear();
    Redraw();
    if (fitting.size() < letters.size()) onTooLong.Emit();
}

void InputField::Insert(std::string_view text) {
    InsertLetters(Printable(text));
    onChanged.Emit();
}

void InputField::SetComposition(std::string_view text) {
    composition_ = Printable(text);
    Redraw();
    onChanged.Emit();
}

void InputField::PressKey(Key key) {
    // While it composes, the input method has the keys.
    if (!composition_.empty()) return;
    // Serves as the caret's right limit and, after the switch, shows whether a letter was deleted;
    // moving the caret emits nothing.
    const std::size_t length = letters_.size();
    switch (key) {
        case Key::Backspace:
            if (caret_ > 0) letters_.erase(--caret_, 1);
            break;
        case Key::Delete:
            letters_.erase(caret_, 1);
            break;
        case Key::Left:
            // Subtracts 0 at the start, where an unsigned caret would wrap around.
            caret_ -= caret_ > 0;
            break;
        case Key::Right:
            caret_ += caret_ < length;
            break;
        case Key::Home:
            caret_ = 0;
            break;
        case Key::End:
            caret_ = length;
            break;
        case Key::Enter:
            return onSubmit.Emit();
    }
    Redraw();
    if (letters_.size() != length) onChanged.Emit();
}

void InputField::OnFocusChanged() {
    // Keeps what was being composed as ordinary letters, whether focus came or went.
    InsertLetters(composition_);
    caret_ = letters_.size();
}

void InputField::Update() {
    const bool lit =
        IsFocused() && std::fmod(Engine::Current().Time(), kCaretBlinkSeconds) < kCaretBlinkSeconds / 2;
    // The caret stands behind the composition, not in front of it.
    label->caret = lit ? std::optional(static_cast<int>(caret_ + composition_.size())) : std::nullopt;
}

void InputField::OnDisable() {
    if (IsFocused()) Engine::Current().pointer.Focus(nullptr);
}

void InputField::Redraw() {
    label->Set(GetText());
    // Goes by the label rather than letters_, so a composition hides the placeholder too.
    if (placeholder) placeholder->SetActive(label->Get().empty());
}

}  // namespace engine
