#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Arranges the active children of its node in a row, a column or a grid. A child with no size along a row
// or column shares the spare room; one with no size across it is stretched.
class Layout final : public Component {
public:
    enum class Kind { Row, Column, Grid };

    Kind kind = Kind::Column;
    Insets padding;
    float gap = 0;
    // Where children that leave room over stand: 0 at the start, 0.5 in the middle, 1 at the end.
    float justify = 0;
    // Of a grid, which takes as many columns as fit its width.
    Vec2 cellSize{100};
    // Makes a column or grid as high as its children need.
    bool fitsContent = false;

    // A layout that is switched off leaves its children, and its own fitted height, as they are.
    void SetEnabled(bool enabled);
    // Arranges the children once, enabled or not.
    void Rebuild();

    // Brings everything shown below the node up to date. Only branches that changed are visited.
    static void Refresh(Node& node);

    void Awake() override;
    void OnCopied(const Component& original) override;

private:
    static Vec2 WantedSize(Node& child, float width);
    static void Place(Node& child, Vec2 position, Vec2 size);
    static void PlaceByAnchor(Node& child, Vec2 parentSize);

    bool IsLive() const { return enabled_ || rebuildPending_; }
    std::vector<Node*> FlowingChildren() const;
    int ColumnsWithin(float width) const;
    float FittedHeight(float width);
    void Arrange();
    void ArrangeLine(const Rect& area);
    void ArrangeGrid(const Rect& area);

    bool enabled_ = true;
    // A hidden list does not know its width yet, so a rebuild is repeated when it is next shown.
    bool rebuildPending_ = false;
    float fittedHeight_ = 0;
};

}  // namespace engine
