// SPDX-License-Identifier: MIT
#pragma once
// A vertical list of cells in a clipped viewport. Cells are laid top-down: cell 0 at the
// top. The data source gives the count, the cell size and the cell for an index; cells
// that scroll out of view are handed back for re-use (`dequeueCell`). Dragging scrolls
// within bounds (no further than the first and last cell). A tap that does not move more
// than 10 points reaches the buttons inside the cells (buttons inside a table view take
// touches only inside the viewport).
//
// Touches: the table is a targeted handler that does not swallow, at priority -2 by default
// (`setTouchPriority`), so it sees a touch before the cells' buttons (which the game puts at
// -1) and the buttons still get it. A ControlButton inside a table checks the viewport
// itself and lets go of a touch once it moved more than 10 points, which the table then
// scrolls with. Only the cells that intersect the viewport are in the tree and drawn, and
// what they draw is cut at the viewport's edges (see ClippingRenderer).

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    int getIdx() const { return m_idx; }
    void setIdx(int idx) { m_idx = idx; }

protected:
    int m_idx = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, int idx) = 0;
    /// A cell for `idx`: take one from `table->dequeueCell()` or make a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
};

class TableView : public Layer {
public:
    /// A view of `viewSize` points; its position is its bottom-left corner.
    static TableView* create(TableViewDataSource* source, Size viewSize);
    void reloadData();
    /// A cell handed back for re-use, or null.
    TableViewCell* dequeueCell();
    /// The cell shown for `idx`, or null when it is not in view.
    TableViewCell* cellAtIndex(int idx) const;
    /// Scroll offset in points: 0 shows the top; grows as the content moves up.
    float getScrollOffset() const { return m_offset; }
    void setScrollOffset(float offset);
    float maxScrollOffset() const;
    Size getViewSize() const { return m_viewSize; }
    /// Lower numbers are served first; the table never swallows a touch.
    void setTouchPriority(int priority);
    /// True when a scene point lies inside the viewport (and the table is visible).
    bool viewportContainsWorldPoint(Vec2 worldPoint) const;
    /// Points a touch may move before it becomes a drag.
    static constexpr float kTapSlop = 10.f;
    static constexpr int kDefaultTouchPriority = -2;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

protected:
    TableView();
    ~TableView() override;
    void layoutCells();
    /// Bottom of cell `idx` in the container's space.
    float cellBottom(int idx) const;
    TableViewDataSource* m_source = nullptr;
    Size m_viewSize;
    Node* m_container = nullptr;
    std::vector<TableViewCell*> m_shown;
    std::vector<RefPtr<TableViewCell>> m_free;
    float m_offset = 0.f;
    float m_contentHeight = 0.f;
    std::vector<float> m_cellTops;  // distance from the content's top to each cell's top
    std::vector<float> m_cellHeights;
    bool m_dragging = false;
    bool m_tracking = false;
    int m_touchId = -1;
    float m_dragStartOffset = 0.f;
    Vec2 m_dragStart;  // node space
};

}  // namespace engine
