// SPDX-License-Identifier: MIT
// The table view as the coin shop uses it: rows of two cells laid top-down, cells re-used
// as they scroll out of view, drags that stay in bounds, and taps that reach the right
// cell's button only inside the viewport.

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"
#include "ui_support.h"

namespace {

using engine::Size;
using engine::Vec2;

const Size kView(640, 500);
const Vec2 kViewAt(30, 60);
const float kRowHeight = 370;
const float kCellX[2] = {171, 484};
const float kCellY = 180;

/// `items` entries shown two per row; each entry is a button that reports its position.
class PairRows : public engine::TableViewDataSource {
public:
    explicit PairRows(int items) : m_items(items) {}
    int numberOfCellsInTableView(engine::TableView*) override { return (m_items + 1) / 2; }
    Size tableCellSizeForIndex(engine::TableView*, int) override { return {640, kRowHeight}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override {
        engine::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = engine::TableViewCell::create();
            ++created;
            for (int column = 0; column < 2; ++column) {
                auto* button = engine::ControlButton::create(
                    engine::Sprite::create("ui_cat/btn_blue.png"), "", "", 24, Size(200, 100));
                button->setPosition(kCellX[column], kCellY);
                button->setTouchPriority(-1);
                button->addTargetWithActionForControlEvents(
                    [this, cell, column](engine::Ref*, engine::ControlEvent) {
                        tapped.push_back(cell->getIdx() * 2 + column);
                    },
                    engine::ControlEvent::TouchUpInside);
                cell->addChild(button, 0, column);
            }
        }
        // The second cell of the last row is empty when the count is odd.
        cell->getChildByTag(1)->setVisible(idx * 2 + 1 < m_items);
        return cell;
    }
    int created = 0;
    std::vector<int> tapped;

private:
    int m_items;
};

class TableViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_table = engine::TableView::create(&m_rows, kView);
        m_table->setPosition(kViewAt);
        m_scene->addChild(m_table);
    }
    /// The scene point of an entry's button at the current scroll offset.
    Vec2 buttonOf(int entry) const {
        int row = entry / 2;
        float rowBottom =
            kViewAt.y + kView.height - kRowHeight * float(row + 1) + m_table->getScrollOffset();
        return Vec2(kViewAt.x + kCellX[entry % 2], rowBottom + kCellY);
    }
    PairRows m_rows{5};
    engine::TableView* m_table = nullptr;
};

TEST_F(TableViewTest, RowsRunTopDownAndOnlyVisibleOnesAreBuilt) {
    ASSERT_NE(m_table->cellAtIndex(0), nullptr);
    ASSERT_NE(m_table->cellAtIndex(1), nullptr);
    EXPECT_EQ(m_table->cellAtIndex(2), nullptr);  // below the viewport
    EXPECT_EQ(m_rows.created, 2);
    Vec2 top = m_table->cellAtIndex(0)->convertToWorldSpace(Vec2());
    Vec2 next = m_table->cellAtIndex(1)->convertToWorldSpace(Vec2());
    EXPECT_FLOAT_EQ(top.y, kViewAt.y + kView.height - kRowHeight);
    EXPECT_FLOAT_EQ(next.y, top.y - kRowHeight);
    EXPECT_FLOAT_EQ(m_table->maxScrollOffset(), 3 * kRowHeight - kView.height);
}

TEST_F(TableViewTest, TapsReachTheRightCellBeforeAndAfterAScroll) {
    tap(buttonOf(0));
    tap(buttonOf(1));
    EXPECT_EQ(m_rows.tapped, (std::vector<int>{0, 1}));

    // A drag that begins on a button scrolls the table and presses nothing.
    m_rows.tapped.clear();
    drag(buttonOf(0), buttonOf(0) + Vec2(0, 400));
    EXPECT_TRUE(m_rows.tapped.empty());
    EXPECT_FLOAT_EQ(m_table->getScrollOffset(), 400);
    EXPECT_EQ(m_table->cellAtIndex(0), nullptr);
    ASSERT_NE(m_table->cellAtIndex(2), nullptr);

    // Row 2's buttons now sit below the viewport: there they take no tap.
    ASSERT_LT(buttonOf(4).y, kViewAt.y);
    tap(buttonOf(4));
    EXPECT_TRUE(m_rows.tapped.empty());
    tap(buttonOf(3));
    EXPECT_EQ(m_rows.tapped, (std::vector<int>{3}));

    // Dragging further stops at the last row.
    drag(Vec2(330, 300), Vec2(330, 1000));
    EXPECT_FLOAT_EQ(m_table->getScrollOffset(), m_table->maxScrollOffset());
    tap(buttonOf(4));
    EXPECT_EQ(m_rows.tapped, (std::vector<int>{3, 4}));
    tap(buttonOf(5));  // the empty half of the last row
    EXPECT_EQ(m_rows.tapped, (std::vector<int>{3, 4}));

    drag(Vec2(330, 500), Vec2(330, -2000));
    EXPECT_FLOAT_EQ(m_table->getScrollOffset(), 0);
    // At most three rows were ever in view at once; every other row re-used one of them.
    EXPECT_EQ(m_rows.created, 3);
}

TEST_F(TableViewTest, AShortWobbleIsStillATap) {
    Vec2 at = buttonOf(1);
    drag(at, at + Vec2(6, -6), 3);
    EXPECT_EQ(m_rows.tapped, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(m_table->getScrollOffset(), 0);
}

}  // namespace

namespace {

/// Tall cells each showing one picture: green over red, so a cut shows which part is drawn.
class TallCells : public engine::TableViewDataSource {
public:
    int numberOfCellsInTableView(engine::TableView*) override { return 2; }
    Size tableCellSizeForIndex(engine::TableView*, int) override { return {200, 300}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int) override {
        engine::TableViewCell* cell = table->dequeueCell();
        if (cell)
            return cell;
        cell = engine::TableViewCell::create();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 300, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect top{0, 0, 200, 150}, bottom{0, 150, 200, 150};
        SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        auto* picture =
            engine::Sprite::createWithTexture(engine::Texture::createWithSurface(s, "tall"));
        picture->setAnchorPoint(Vec2());
        cell->addChild(picture);
        return cell;
    }
};

class TableClipTest : public uitest::UiTest {};

TEST_F(TableClipTest, CellsAreCutAtTheViewportEdges) {
    TallCells cells;
    engine::TableView* table = engine::TableView::create(&cells, Size(200, 100));
    table->setPosition(100, 100);
    m_scene->addChild(table);
    uitest::Canvas canvas;
    struct Probe {
        int y, r, g, b;
    };
    auto expectColumn = [&](std::initializer_list<Probe> probes, const char* when) {
        canvas.draw(m_scene);
        for (const Probe& p : probes)
            EXPECT_TRUE(uitest::sameColour(canvas.at(150, p.y), p.r, p.g, p.b))
                << when << ": y " << p.y;
        EXPECT_TRUE(uitest::sameColour(canvas.at(98, 150), 0, 0, 0)) << when;
        EXPECT_TRUE(uitest::sameColour(canvas.at(302, 150), 0, 0, 0)) << when;
    };
    // Cell 0 spans -100 .. 200 in the scene: only its green upper part is in view.
    expectColumn({{205, 0, 0, 0}, {195, 0, 255, 0}, {105, 0, 255, 0}, {95, 0, 0, 0}}, "top");
    // Scrolled by 250: cell 0's red lower part above cell 1's green upper part.
    table->setScrollOffset(250);
    expectColumn({{205, 0, 0, 0}, {190, 255, 0, 0}, {140, 0, 255, 0}, {95, 0, 0, 0}}, "scrolled");
}

}  // namespace
