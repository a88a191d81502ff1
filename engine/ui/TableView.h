#pragma once
// A vertical list of cells in a clipped viewport. Cells are laid top-down: cell 0 at the
// top. The data source gives the count, the cell size and the cell for an index; cells
// that scroll out of view are handed back for re-use (`dequeueCell`). Dragging scrolls
// within bounds (no further than the first and last cell). A tap that does not move more
// than 10 points reaches the buttons inside the cells (buttons inside a table view take
// touches only inside the viewport).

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

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

protected:
    TableView();
    void layoutCells();
    TableViewDataSource* m_source = nullptr;
    Size m_viewSize;
    Node* m_container = nullptr;
    std::vector<TableViewCell*> m_shown;
    std::vector<RefPtr<TableViewCell>> m_free;
    float m_offset = 0.f;
    float m_contentHeight = 0.f;
    bool m_dragging = false;
};

}  // namespace engine
