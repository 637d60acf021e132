/*
 * Sizes and places nodes from the parent down, in coordinates relative to the parent's centre with
 * y pointing up. Refresh follows the dirty branches: a live layout arranges its flowing children,
 * floating children and those of a node without a layout are placed by anchor, and Place marks a
 * resized child dirty so that the same walk continues into it. Fitted heights come from below:
 * WantedSize asks a child's layout for FittedHeight, which asks its own children in turn.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Widgets.h"

namespace engine {
namespace {

Vec2 MarginOf(const Node& node) {
    const Insets& margin = node.GetBox().margin;
    return {margin.left + margin.right, margin.top + margin.bottom};
}

bool FitsContent(const Layout* layout) {
    return layout && layout->fitsContent;
}

}  // namespace

void Layout::Awake() {
    node().layout_ = this;
    node().InvalidateLayout();
}

// Takes over the public settings only; the enabled state, the pending rebuild and the last fitted
// height stay the copy's own.
void Layout::OnCopied(const Component& original) {
    const auto& layout = static_cast<const Layout&>(original);
    kind = layout.kind;
    padding = layout.padding;
    gap = layout.gap;
    justify = layout.justify;
    cellSize = layout.cellSize;
    fitsContent = layout.fitsContent;
}

void Layout::SetEnabled(bool enabled) {
    enabled_ = enabled;
    node().InvalidateLayout();
}

void Layout::Rebuild() {
    // Set first, because it makes IsLive true and so lets FittedHeight measure even while the
    // layout is switched off. Refresh clears it.
    rebuildPending_ = true;
    if (fitsContent) node().size_.y = FittedHeight(node().size_.x);
    Arrange();
    node().InvalidateLayout();
}

void Layout::Refresh(Node& node) {
    // An inactive node returns before its dirty flag is cleared, so it is still arranged once it
    // is shown.
    if (!node.active_ || !std::exchange(node.layoutDirty_, false)) return;
    Layout* layout = node.layout_;
    if (layout && layout->IsLive()) {
        layout->Arrange();
        layout->rebuildPending_ = false;
    }
    for (const auto& child : node.children_) {
        if (!child->active_) continue;
        if (!layout || child->box_.floating) PlaceByAnchor(*child, node.size_);
        Refresh(*child);
    }
    if (node.clipsChildren) {
        if (auto* view = node.Get<ScrollView>()) view->OnContentArranged();
    }
}

Vec2 Layout::WantedSize(Node& child, float width) {
    Vec2 size = child.box_.size;
    if (FitsContent(child.layout_)) size.y = child.layout_->FittedHeight(size.x > 0 ? size.x : width);
    return size;
}

void Layout::Place(Node& child, Vec2 position, Vec2 size) {
    child.position_ = position;
    // A mere move needs no new arrangement, since children are placed relative to this node.
    if (std::exchange(child.size_, size) != size) child.layoutDirty_ = true;
}

void Layout::PlaceByAnchor(Node& child, Vec2 parentSize) {
    const Box& box = child.box_;
    if (!box.anchor && box.size == Vec2{0} && child.size_ == Vec2{0}) return;  // not a widget
    const Rect area = box.margin.Shrink(Rect::Centred(parentSize));
    Vec2 size = WantedSize(child, area.Size().x);
    if (size.x <= 0) size.x = area.Size().x;
    if (size.y <= 0 && !FitsContent(child.layout_)) size.y = area.Size().y;
    // The anchor runs from -1 to 1 across half the free room: a 100 by 100 child in a 400 by 300
    // area has a slack of (150, 100), so anchor (1, 1) puts its centre there, flush with the top
    // right corner.
    const Vec2 slack = (area.Size() - size) * 0.5f;
    Place(child, box.anchor ? area.Centre() + *box.anchor * slack + box.offset : child.position_, size);
}

std::vector<Node*> Layout::FlowingChildren() const {
    std::vector<Node*> children = node().Children();
    std::erase_if(children, [](const Node* child) { return !child->active_ || child->box_.floating; });
    return children;
}

int Layout::ColumnsWithin(float width) const {
    // n columns have n - 1 gaps, so one gap is added to the width, and the 0.5 absorbs rounding:
    // width 320, cell 100 and gap 10 give 330.5 / 110, so 3. At least one column keeps the
    // divisions by this count valid.
    return std::max(1, static_cast<int>((width + gap + 0.5f) / (cellSize.x + gap)));
}

float Layout::FittedHeight(float width) {
    if (!IsLive()) return fittedHeight_;
    const std::vector<Node*> children = FlowingChildren();
    const float inner = width - padding.left - padding.right;
    float height = 0;
    if (kind == Kind::Grid) {
        height = std::ceil(1.0f * children.size() / ColumnsWithin(inner)) * (cellSize.y + gap);
    } else {
        for (Node* child : children) {
            const Vec2 margin = MarginOf(*child);
            const float needed = WantedSize(*child, inner - margin.x).y + margin.y + gap;
            height = kind == Kind::Column ? height + needed : std::max(height, needed);
        }
    }
    // Each row or child above counted a gap after it, so one is taken off: 7 cells in 3 columns,
    // 100 high with gap 10, make 330 - 10 = 320. Without children the difference would be
    // negative, hence the limit.
    return fittedHeight_ = std::max(0.0f, height - gap) + padding.top + padding.bottom;
}

void Layout::Arrange() {
    const Rect area = padding.Shrink(Rect::Centred(node().size_));
    kind == Kind::Grid ? ArrangeGrid(area) : ArrangeLine(area);
}

void Layout::ArrangeLine(const Rect& area) {
    const int along = kind == Kind::Row ? 0 : 1;
    const int across = 1 - along;
    struct Slot {
        Node* child;
        Vec2 size;
        float grow;
    };
    std::vector<Slot> slots;
    // One gap more than the area, because every child takes one off. In a height of 320 with gap
    // 10, a child of 100 and two growing ones leave 330 - 110 - 10 - 10 = 200, which weights 1 and
    // 3 share as 50 and 150.
    float spare = area.Size()[along] + gap;
    float totalGrow = 0;
    for (Node* child : FlowingChildren()) {
        const Vec2 margin = MarginOf(*child);
        Slot slot{child, WantedSize(*child, area.Size().x - margin.x), child->box_.grow};
        const bool isFitted = along == 1 && FitsContent(child->layout_);
        // A fitted child in a column may rightly be 0 high when it is empty, so it does not grow.
        if (slot.grow == 0 && slot.size[along] <= 0 && !isFitted) slot.grow = 1;
        if (slot.grow > 0) slot.size[along] = 0;
        if (slot.size[across] <= 0) slot.size[across] = area.Size()[across] - margin[across];
        spare -= slot.size[along] + margin[along] + gap;
        totalGrow += slot.grow;
        slots.push_back(slot);
    }

    // When the children need more than there is, growing ones get 0 and the rest run past the far
    // edge.
    spare = std::max(spare, 0.0f);
    const float direction = along == 0 ? 1 : -1;
    float edge = (along == 0 ? area.min.x : area.max.y) + (totalGrow > 0 ? 0 : spare * justify * direction);
    for (Slot& slot : slots) {
        if (slot.grow > 0) slot.size[along] = spare * slot.grow / totalGrow;
        const float extent = slot.size[along] + MarginOf(*slot.child)[along];
        // The centre of the shrunken empty rectangle is the shift that unequal margins cause: left
        // 20 and right 0 move the child 10 to the right. Along the line, the next statement
        // replaces the area's centre by that of the slot.
        Vec2 centre = area.Centre() + slot.child->box_.margin.Shrink({}).Centre();
        centre[along] += edge + direction * extent / 2 - area.Centre()[along];
        Place(*slot.child, centre, slot.size);
        edge += direction * (extent + gap);
    }
}

void Layout::ArrangeGrid(const Rect& area) {
    const std::vector<Node*> children = FlowingChildren();
    const int count = static_cast<int>(children.size());
    const int columns = ColumnsWithin(area.Size().x);
    const Vec2 pitch = cellSize + gap;
    // The block of columns is centred; `justify` places a row that does not fill it.
    const float left = area.Centre().x - (columns * pitch.x - gap) / 2;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // 7 children in 3 columns leave 9 - 7 = 2 places empty in the last row, so a `justify` of
        // 0.5 moves its one child by a whole pitch, to the middle. In full rows the difference is
        // not positive and counts as 0.
        const int missing = std::max(0, (row + 1) * columns - count);
        const Vec2 corner{left + (i % columns + missing * justify) * pitch.x, area.max.y - row * pitch.y};
        Place(*children[i], corner + cellSize * Vec2{0.5f, -0.5f}, cellSize);
    }
}

}  // namespace engine
