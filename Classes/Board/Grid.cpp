// SPDX-License-Identifier: MIT
// The board's rules on plain colours.

#include "Board/Grid.h"

#include <cstring>

namespace board {

namespace {

// Cells by the sweep key's order: row-major index row * 10 + col orders cells exactly as
// row * 100 + col does.
struct CellSet {
    // A hundred cells need two words: cell i is bit i & 63 of words[i >> 6], so cell 70 (row 7,
    // column 0) is bit 6 of words[1].
    uint64_t words[2] = {0, 0};

    void add(int i) { words[i >> 6] |= uint64_t(1) << (i & 63); }
    void drop(int i) { words[i >> 6] &= ~(uint64_t(1) << (i & 63)); }
    bool has(int i) const { return (words[i >> 6] >> (i & 63)) & 1u; }
    bool empty() const { return (words[0] | words[1]) == 0; }
    /// The smallest member at or above `from`, or -1.
    int firstFrom(int from) const {
        // `from` may be one past the last cell: 100 starts at bit 36 of the second word, where no
        // cell is stored, and the result is -1.
        for (int w = from >> 6; w < 2; ++w) {
            uint64_t bits = words[w];
            if (w == from >> 6)
                bits &= ~uint64_t(0) << (from & 63);
            // The zero test must come first, as __builtin_ctzll is undefined for 0.
            if (bits)
                return (w << 6) + __builtin_ctzll(bits);
        }
        return -1;
    }
};

// The cells (row-major indices) of the group of cell i, of colour c, into `out`; marks them
// in `seen`. Returns the group's size.
int Flood(const uint8_t (&cells)[kCols][kRows], int i, int c, CellSet& seen, int* out) {
    // A cell is marked when it is pushed, not when it is popped, so it enters the stack at most
    // once and kCells entries are enough.
    int stack[kCells];
    int top = 0;
    int size = 0;
    stack[top++] = i;
    seen.add(i);
    auto push = [&](int j) {
        if (!seen.has(j)) {
            seen.add(j);
            stack[top++] = j;
        }
    };
    while (top > 0) {
        const int at = stack[--top];
        if (out)
            out[size] = at;
        ++size;
        const int y = at / kCols;
        const int x = at % kCols;
        // Each edge test guards the read after it and also stops a step from wrapping: index 19
        // (row 1, column 9) plus 1 would be 20, the first cell of row 2.
        if (y + 1 < kRows && cells[x][y + 1] == c)
            push(at + kCols);
        if (y > 0 && cells[x][y - 1] == c)
            push(at - kCols);
        if (x > 0 && cells[x - 1][y] == c)
            push(at - 1);
        if (x + 1 < kCols && cells[x + 1][y] == c)
            push(at + 1);
    }
    return size;
}

}  // namespace

// Reads exactly kCells characters without looking for a terminator, so the text must hold at least
// 100. Character 23 becomes row 2, column 3.
Grid Grid::FromText(const char* text100) {
    Grid grid;
    for (int i = 0; i < kCells; ++i) {
        const char ch = text100[i];
        if (ch >= '1' && ch <= '5')
            grid.setColor(i / kCols, i % kCols, ch - '0');
    }
    return grid;
}

void Grid::setColor(int row, int col, int color) {
    if (!inside(row, col) || color < 0 || color > kColors)
        return;
    // Storage is column first, the reverse of the parameters; collapse relies on this to move a
    // column as one block of bytes.
    m_cells[col][row] = uint8_t(color);
}

// Each outer pass is one upward sweep over the pending cells. With one colour at indices 1, 11 and
// 12 and a start at 11, the first sweep takes 11, finds 1 and 12, and goes on to 12; cell 1 lies
// behind the cursor and joins in the second sweep, giving 11, 12, 1.
void Grid::groupInSweepOrder(int row, int col, std::vector<Cell>& out) const {
    out.clear();
    const int c = color(row, col);
    if (c == 0)
        return;
    CellSet pending;
    CellSet taken;
    auto consider = [&](int r, int k) {
        const int i = r * kCols + k;
        // Without the taken test two neighbours would keep putting each other back into `pending`
        // and the sweeps would never end.
        if (m_cells[k][r] == c && !taken.has(i))
            pending.add(i);
    };
    pending.add(row * kCols + col);
    while (!pending.empty()) {
        int cursor = pending.firstFrom(0);
        while (cursor >= 0) {
            const int r = cursor / kCols;
            const int k = cursor % kCols;
            // `consider` reads the cell without a bounds check, so these four tests must keep it
            // on the board; 8 is the last row or column that has another after it.
            if (r <= 8)
                consider(r + 1, k);
            if (r >= 1)
                consider(r - 1, k);
            if (k >= 1)
                consider(r, k - 1);
            if (k <= 8)
                consider(r, k + 1);
            // Only untaken cells of the colour are ever added, so the cursor's cell joins.
            taken.add(cursor);
            out.push_back(Cell{r, k});
            pending.drop(cursor);
            cursor = pending.firstFrom(cursor + 1);
        }
    }
}

int Grid::groupSize(int row, int col) const {
    const int c = color(row, col);
    if (c == 0)
        return 0;
    CellSet seen;
    return Flood(m_cells, row * kCols + col, c, seen, nullptr);
}

int Grid::groups(Group (&out)[kMaxGroups]) const {
    // Shared by all floods of the scan, so a group is counted once, from its first cell; single
    // tiles are flooded too but not written.
    CellSet seen;
    int count = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kCols; ++k) {
            const int c = m_cells[k][r];
            if (!c || seen.has(r * kCols + k))
                continue;
            // Scanning in row-major order, the first cell met of a group is its first cell.
            const int size = Flood(m_cells, r * kCols + k, c, seen, nullptr);
            if (size >= 2 && count < kMaxGroups)
                out[count++] = Group{Cell{r, k}, size, c};
        }
    }
    return count;
}

int Grid::eliminate(int row, int col) {
    const int c = color(row, col);
    if (c == 0)
        return 0;
    CellSet seen;
    int cells[kCells];
    const int size = Flood(m_cells, row * kCols + col, c, seen, cells);
    if (size < 2)
        return 0;
    // Cells are emptied only once the flood has listed them all, because the flood finds its way
    // by their colours.
    for (int n = 0; n < size; ++n)
        m_cells[cells[n] % kCols][cells[n] / kCols] = 0;
    collapse(nullptr);
    return GroupPoints(size);
}

// The block may hang over the edge, since cells outside count as unoccupied: around (0, 0) it
// gives at most four cells. The centre itself may be empty.
std::vector<Cell> Grid::occupiedBlock(int row, int col) const {
    std::vector<Cell> out;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int k = col - 1; k <= col + 1; ++k)
            if (occupied(r, k))
                out.push_back(Cell{r, k});
    return out;
}

// All cells are emptied before the one collapse, so a tile falls its whole distance in a single
// move. Repeated cells and cells outside the grid do no harm.
void Grid::remove(const std::vector<Cell>& cells, std::vector<TileMove>* moves) {
    for (const Cell& cell : cells)
        setColor(cell.row, cell.col, 0);
    collapse(moves);
}

void Grid::collapse(std::vector<TileMove>* moves) {
    // Where each tile came from, carried along with it (1 + row-major index; 0 empty).
    uint8_t origin[kCols][kRows] = {};
    // Without `moves` the origins stay 0 and are carried along unused. The largest value, 100,
    // fits in a byte.
    if (moves)
        for (int k = 0; k < kCols; ++k)
            for (int r = 0; r < kRows; ++r)
                if (m_cells[k][r])
                    origin[k][r] = uint8_t(1 + r * kCols + k);

    // Gravity: each empty cell, from the bottom up, takes the lowest tile above it, which
    // packs every column down in its order.
    for (int k = 0; k < kCols; ++k) {
        // `to` counts the tiles already packed in this column: tiles at rows 0, 2 and 5 end at
        // rows 0, 1 and 2.
        int to = 0;
        for (int r = 0; r < kRows; ++r) {
            if (!m_cells[k][r])
                continue;
            // A tile already in place must be skipped, or clearing its old cell would erase it.
            if (to != r) {
                m_cells[k][to] = m_cells[k][r];
                m_cells[k][r] = 0;
                origin[k][to] = origin[k][r];
                origin[k][r] = 0;
            }
            ++to;
        }
    }

    // Column closing: after gravity a column is empty exactly when its bottom cell is, and
    // closing the leftmost gap again and again packs the other columns left in their order.
    int to = 0;
    // With only column 1 empty, column 2 moves to 1, column 3 to 2, and so on. This needs gravity
    // to have run, because the bottom cell alone decides whether a column is empty.
    for (int k = 0; k < kCols; ++k) {
        if (!m_cells[k][0])
            continue;
        if (to != k) {
            std::memcpy(m_cells[to], m_cells[k], kRows);
            std::memset(m_cells[k], 0, kRows);
            std::memcpy(origin[to], origin[k], kRows);
            std::memset(origin[k], 0, kRows);
        }
        ++to;
    }

    if (!moves)
        return;
    // Moves are listed by destination, row by row, and added after whatever `moves` already holds.
    // An origin of 35 decodes to index 34, row 3, column 4; a tile that both fell and shifted left
    // gives one entry.
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kCols; ++k) {
            if (!origin[k][r])
                continue;
            const int from = origin[k][r] - 1;
            const Cell was{from / kCols, from % kCols};
            if (was != Cell{r, k})
                moves->push_back(TileMove{was, Cell{r, k}});
        }
    }
}

// Looking only up and right is enough, as each touching pair is met from its lower or left cell.
bool Grid::isLevelEnd() const {
    for (int k = 0; k < kCols; ++k) {
        const uint8_t* column = m_cells[k];
        const uint8_t* right = k + 1 < kCols ? m_cells[k + 1] : nullptr;
        for (int r = 0; r < kRows; ++r) {
            const uint8_t c = column[r];
            if (!c)
                continue;
            if (r + 1 < kRows && column[r + 1] == c)
                return false;
            if (right && right[r] == c)
                return false;
        }
    }
    return true;
}

int Grid::tilesLeft() const {
    int n = 0;
    for (const auto& column : m_cells)
        for (uint8_t c : column)
            n += c != 0;
    return n;
}

// Empty columns at the right end are not a gap: only an occupied column after an empty one gives
// true.
bool Grid::needsColumnClose() const {
    bool gap = false;
    for (int k = 0; k < kCols; ++k) {
        if (!m_cells[k][0])
            gap = true;
        else if (gap)
            return true;
    }
    return false;
}

int Grid::lastColumn() const {
    for (int k = kCols - 1; k >= 0; --k)
        if (m_cells[k][0])
            return k;
    return -1;
}

uint64_t Grid::hash() const {
    // FNV-1a over the cells in column order.
    uint64_t h = 1469598103934665603ull;
    for (const auto& column : m_cells) {
        for (uint8_t c : column) {
            // An empty cell leaves h unchanged here but still takes part through the
            // multiplication, so the digest depends on where the colours stand.
            h ^= c;
            h *= 1099511628211ull;
        }
    }
    return h;
}

bool Grid::operator==(const Grid& o) const {
    return std::memcmp(m_cells, o.m_cells, sizeof m_cells) == 0;
}

std::vector<TileMove> Shuffle(Grid& grid, const std::function<unsigned long()>& draw) {
    std::vector<int> free;
    for (int r = 0; r < kRows; ++r)
        for (int k = 0; k < kCols; ++k)
            if (grid.occupied(r, k))
                free.push_back(r * kCols + k);

    std::vector<TileMove> moves;
    moves.reserve(free.size());
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kCols; ++k) {
            if (!grid.occupied(r, k))
                continue;
            // `free` starts with one entry per tile and loses one per turn, so the divisor is
            // never 0; an empty grid draws nothing.
            const size_t pick = size_t(draw() % free.size());
            const int key = free[pick];
            // Erasing in place keeps the list ascending, which later picks depend on. With 0, 1, 2
            // free, a draw of 7 picks 7 % 3 = 1, cell 1; a draw of 3 then picks 3 % 2 = 1 from 0,
            // 2, cell 2.
            free.erase(free.begin() + long(pick));
            moves.push_back(TileMove{Cell{r, k}, Cell{key / kCols, key % kCols}});
        }
    }
    // Colours are read from a copy, because a write may land on a cell whose own tile has yet to
    // be moved. Tiles that stay where they are get a move as well.
    const Grid before = grid;
    for (const TileMove& move : moves)
        grid.setColor(move.to.row, move.to.col, before.color(move.from.row, move.from.col));
    return moves;
}

}  // namespace board
