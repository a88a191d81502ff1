// SPDX-License-Identifier: MIT
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/ClippingRenderer.h"

namespace engine {
namespace {

// A local rectangle in scene space under an unrotated transform.
Rect worldRectOf(const Rect& local, const AffineTransform& toWorld) {
    // Two opposite corners are enough without rotation. The minimum and absolute differences keep
    // the size positive when a negative scale swaps the corners.
    Vec2 a = toWorld.apply(Vec2(local.minX(), local.minY()));
    Vec2 b = toWorld.apply(Vec2(local.maxX(), local.maxY()));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

}  // namespace

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    cell->autorelease();
    return cell;
}

TableView::TableView() = default;
TableView::~TableView() = default;

TableView* TableView::create(TableViewDataSource* source, Size viewSize) {
    auto* table = new TableView();
    if (!table->init()) {
        delete table;
        return nullptr;
    }
    // The source is held as a bare pointer and is called again on reloads and scrolling, so it
    // must outlive its use by the table.
    table->m_source = source;
    table->m_viewSize = viewSize;
    table->setContentSize(viewSize);
    table->m_container = Node::create();
    table->addChild(table->m_container);
    table->setTargetedTouch(kDefaultTouchPriority, false);
    // Needs the source, view size and container set above, because it queries the source at once
    // and lays out the first cells.
    table->reloadData();
    table->autorelease();
    return table;
}

void TableView::setTouchPriority(int priority) {
    setTargetedTouch(priority, false);
}

void TableView::reloadData() {
    for (TableViewCell* cell : m_shown) {
        // The free list takes its reference before the container lets go; in the other order the
        // cell could be destroyed in between.
        m_free.emplace_back(cell);
        m_container->removeChild(cell, false);
    }
    m_shown.clear();
    m_cellTops.clear();
    m_cellHeights.clear();
    int count = m_source ? std::max(0, m_source->numberOfCellsInTableView(this)) : 0;
    float top = 0.f;
    for (int i = 0; i < count; ++i) {
        float height = std::max(0.f, m_source->tableCellSizeForIndex(this, i).height);
        // Tops are running sums: heights 40, 60 and 50 give tops 0, 40 and 100 and a content
        // height of 150.
        m_cellTops.push_back(top);
        m_cellHeights.push_back(height);
        top += height;
    }
    m_contentHeight = top;
    // A list that became shorter pulls the old scroll position back into range.
    m_offset = std::clamp(m_offset, 0.f, maxScrollOffset());
    layoutCells();
}

TableViewCell* TableView::dequeueCell() {
    if (m_free.empty())
        return nullptr;
    TableViewCell* cell = m_free.back().get();
    // The free list's reference goes to the pool, so the cell lives until the caller
    // hands it back to the table (which adds it to the tree) or the frame ends.
    cell->retain();
    cell->autorelease();
    m_free.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(int idx) const {
    for (TableViewCell* cell : m_shown)
        if (cell->getIdx() == idx)
            return cell;
    return nullptr;
}

float TableView::maxScrollOffset() const {
    return std::max(0.f, m_contentHeight - m_viewSize.height);
}

void TableView::setScrollOffset(float offset) {
    m_offset = std::clamp(offset, 0.f, maxScrollOffset());
    layoutCells();
}

float TableView::cellBottom(int idx) const {
    // Turns a distance from the top into an upward coordinate: with heights 40, 60 and 50, cell 1
    // has its bottom at 150 - 40 - 60 = 50.
    return m_contentHeight - m_cellTops[size_t(idx)] - m_cellHeights[size_t(idx)];
}

void TableView::layoutCells() {
    if (!m_container)
        return;
    // Scrolling moves only the container; cells keep their positions inside it. With a view of 100
    // and content of 150, offset 0 puts it at -50, so the tops line up, and offset 50 puts it at
    // 0.
    m_container->setPosition(0.f, m_viewSize.height - m_contentHeight + m_offset);
    // The viewport shows the content from `m_offset` to `m_offset + height`, measured down
    // from the content's top.
    float viewTop = m_offset, viewBottom = m_offset + m_viewSize.height;
    int count = int(m_cellTops.size());
    auto visible = [&](int idx) {
        // The comparisons are strict, so a cell that merely touches an edge of the viewport counts
        // as hidden.
        return idx >= 0 && idx < count && m_cellTops[size_t(idx)] < viewBottom &&
               m_cellTops[size_t(idx)] + m_cellHeights[size_t(idx)] > viewTop;
    };

    // Hidden cells are handed back before new ones are requested, so the data source can dequeue
    // them in this same pass. After an erase the index stays, as the next cell has moved into its
    // place.
    for (size_t i = 0; i < m_shown.size();) {
        TableViewCell* cell = m_shown[i];
        if (visible(cell->getIdx())) {
            ++i;
            continue;
        }
        m_free.emplace_back(cell);
        m_container->removeChild(cell, false);
        m_shown.erase(m_shown.begin() + long(i));
    }

    // Finds the first cell that starts below the view's top; the one before it may reach into
    // view. For tops 0, 40, 100 and offset 50 this is index 2, so the loop starts at 1. The
    // maximum covers an empty list.
    auto first = std::upper_bound(m_cellTops.begin(), m_cellTops.end(), viewTop);
    int idx = std::max(0, int(first - m_cellTops.begin()) - 1);
    for (; idx < count && m_cellTops[size_t(idx)] < viewBottom; ++idx) {
        if (!visible(idx) || cellAtIndex(idx))
            continue;
        TableViewCell* cell = m_source ? m_source->tableCellAtIndex(this, idx) : nullptr;
        // A cell already on show cannot serve a second index. Such an index, like one answered
        // with null, stays blank until a later layout asks again.
        if (!cell || std::find(m_shown.begin(), m_shown.end(), cell) != m_shown.end())
            continue;
        cell->setIdx(idx);
        cell->setPosition(0.f, cellBottom(idx));
        if (cell->getParent() != m_container) {
            if (cell->getParent())
                cell->removeFromParent(false);
            m_container->addChild(cell);
        }
        m_shown.push_back(cell);
    }
}

bool TableView::viewportContainsWorldPoint(Vec2 worldPoint) const {
    if (!isVisibleInTree())
        return false;
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0.f, 0.f, m_viewSize.width, m_viewSize.height).containsPoint(local);
}

bool TableView::onTouchBegan(Touch* touch) {
    // One touch is followed at a time; further touches are refused until it ends.
    if (m_tracking || !isRunning() || !viewportContainsWorldPoint(touch->getLocation()))
        return false;
    m_tracking = true;
    m_dragging = false;
    m_touchId = touch->getId();
    m_dragStart = convertToNodeSpace(touch->getLocation());
    m_dragStartOffset = m_offset;
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    if (!m_tracking || touch->getId() != m_touchId)
        return;
    Vec2 moved = convertToNodeSpace(touch->getLocation()) - m_dragStart;
    // Once the slop is passed, dragging stays on even if the finger returns. The offset is
    // measured from the touch's start: 12 points up from offset 30 gives 42.
    if (!m_dragging && std::hypot(moved.x, moved.y) > kTapSlop)
        m_dragging = true;
    // Moving the finger up moves the content up, which shows cells further down.
    if (m_dragging)
        setScrollOffset(m_dragStartOffset + moved.y);
}

void TableView::onTouchEnded(Touch* touch) {
    if (touch->getId() != m_touchId)
        return;
    m_tracking = false;
    m_dragging = false;
    m_touchId = -1;
}

void TableView::onTouchCancelled(Touch* touch) {
    onTouchEnded(touch);
}

void TableView::onExit() {
    // A touch's end may not arrive once the table has left the scene, and a tracking flag left set
    // would refuse every later touch.
    m_tracking = false;
    m_dragging = false;
    m_touchId = -1;
    Layer::onExit();
}

// Cells that reach past the viewport are cut at its edges (a rotated table is drawn whole).
void TableView::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                      uint8_t parentOpacity) {
    if (!isVisible())
        return;
    AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    // Rotation or skew would make an axis-aligned clip rectangle wrong; the small tolerance
    // absorbs rounding.
    if (std::fabs(toWorld.b) > 1e-6f || std::fabs(toWorld.c) > 1e-6f) {
        Layer::visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    ClippingRenderer clipped(
        renderer, worldRectOf(Rect(0.f, 0.f, m_viewSize.width, m_viewSize.height), toWorld));
    // The parent's transform is passed on, not the one computed above, which serves only the clip
    // rectangle.
    Layer::visit(clipped, parentToWorld, parentOpacity);
}

}  // namespace engine
