#include "tools/levels/MapGenerator.h"

#include <algorithm>
#include <random>
#include <vector>

namespace lumidrift {

namespace {

// The engine's Mersenne Twister is the same everywhere; the standard
// distributions are not, so the draws are made here.
class Draw {
  public:
    Draw(const CategoryRow& row, int levelId, std::uint32_t seed)
        : engine_(seed * 2654435761u + static_cast<std::uint32_t>(row.id * 1000 + levelId)) {}

    int below(int bound) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(bound)); }
    bool chance(int percent) { return below(100) < percent; }

  private:
    std::mt19937 engine_;
};

}  // namespace

std::string allowedSpecials(const CategoryRow& row, int levelId) {
    std::string kinds;
    for (char kind : row.characters) {
        bool waits = std::any_of(row.firstLevels.begin(), row.firstLevels.end(), [&](auto entry) {
            return entry.first == kind && levelId < entry.second;
        });
        if (kind != '0' && kind != '1' && kind != '2' && !waits) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

namespace {

// A map being drawn: walls and tiles on floor, the dot's start on the
// bottom row's left cell.
class Sketch {
  public:
    Sketch(int rows, int columns) : rows_(rows), columns_(columns), map_(rows * columns, '0') {}

    bool onBoard(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    int cell(int row, int column) const { return row * columns_ + column; }
    char at(int cell) const { return map_[static_cast<std::size_t>(cell)]; }
    void put(int cell, char kind) {
        if (cell >= 0 && cell != start()) {
            map_[static_cast<std::size_t>(cell)] = kind;
        }
    }

    // A floor cell other than the start, at random; -1 when there is none.
    int freeCell(Draw& draw) const {
        for (int tries = 0; tries < 200; ++tries) {
            int cell = draw.below(rows_ * columns_);
            if (cell != start() && at(cell) == '0') {
                return cell;
            }
        }
        return -1;
    }

    int start() const { return (rows_ - 1) * columns_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    const std::string& map() const { return map_; }

  private:
    int rows_;
    int columns_;
    std::string map_;
};

// The way the level is meant to be solved: straight runs that never cross
// one another, each stopped by a wall placed just beyond its end or by the
// board's edge. The target goes where the last run stops.
class SolutionWalk {
  public:
    SolutionWalk(Sketch& sketch, Draw& draw)
        : sketch_(sketch), draw_(draw), walked_(sketch.map().size(), false) {
        walked_[static_cast<std::size_t>(sketch.start())] = true;
    }

    // Walks up to `runs` runs; the cells passed over, in order. A circle
    // set inside a run clears the trail behind it, so that later runs may
    // cross the earlier ones: the way then needs the circle.
    std::vector<int> walk(int runs, int circles) {
        int row = sketch_.rows() - 1;
        int column = 0;
        std::vector<int> path;
        int previous = -1;
        for (int run = 0; run < runs; ++run) {
            bool circle = circles > 0 && run > 0 && draw_.below(runs - run) < circles;
            std::size_t from = path.size();
            if (!runFrom(row, column, previous, path)) {
                break;
            }
            if (circle && path.size() - from >= 2) {
                int inside = draw_.below(static_cast<int>(path.size() - from) - 1);
                sketch_.put(path[from + static_cast<std::size_t>(inside)], '4');
                std::fill(walked_.begin(), walked_.end(), false);
                walked_[static_cast<std::size_t>(sketch_.cell(row, column))] = true;
                --circles;
            }
        }
        sketch_.put(sketch_.cell(row, column), '1');
        return path;
    }

  private:
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

    // How far the dot may run from a cell without crossing the walk or a
    // wall.
    int room(int row, int column, int direction) const {
        int length = 0;
        for (int r = row + kSteps[direction][0], c = column + kSteps[direction][1];
             sketch_.onBoard(r, c) && !walked_[static_cast<std::size_t>(sketch_.cell(r, c))] &&
             sketch_.at(sketch_.cell(r, c)) == '0';
             r += kSteps[direction][0], c += kSteps[direction][1]) {
            ++length;
        }
        return length;
    }

    bool runFrom(int& row, int& column, int& previous, std::vector<int>& path) {
        for (int tries = 0; tries < 8; ++tries) {
            int direction = draw_.below(4);
            int space = room(row, column, direction);
            if ((previous >= 0 && direction / 2 == previous / 2) || space == 0) {
                continue;
            }
            int length = 1 + draw_.below(space);
            int endRow = row + kSteps[direction][0] * length;
            int endColumn = column + kSteps[direction][1] * length;
            int beyondRow = endRow + kSteps[direction][0];
            int beyondColumn = endColumn + kSteps[direction][1];
            if (sketch_.onBoard(beyondRow, beyondColumn)) {
                int beyond = sketch_.cell(beyondRow, beyondColumn);
                if (walked_[static_cast<std::size_t>(beyond)]) {
                    continue;
                }
                sketch_.put(beyond, '2');
            }
            for (int step = 1; step <= length; ++step) {
                int cell = sketch_.cell(row + kSteps[direction][0] * step,
                                        column + kSteps[direction][1] * step);
                walked_[static_cast<std::size_t>(cell)] = true;
                path.push_back(cell);
            }
            row = endRow;
            column = endColumn;
            previous = direction;
            return true;
        }
        return false;
    }

    Sketch& sketch_;
    Draw& draw_;
    std::vector<bool> walked_;
};

// Tiles on the walk change the way the dot goes, and the solver decides
// whether the level still holds; a few more off it are decoys.
void placeTile(char kind, const std::vector<int>& path, Sketch& sketch, Draw& draw) {
    for (int tries = 0; tries < 10; ++tries) {
        bool onWalk = !path.empty() && draw.chance(70);
        int cell = onWalk
                       ? path[static_cast<std::size_t>(draw.below(static_cast<int>(path.size())))]
                       : sketch.freeCell(draw);
        if (cell < 0 || sketch.at(cell) != '0') {
            continue;
        }
        if (kind == 't') {
            int twin = sketch.freeCell(draw);
            if (twin < 0 || twin == cell) {
                continue;
            }
            sketch.put(twin, 't');
        }
        sketch.put(cell, kind);
        return;
    }
}

// The kinds the level must hold first, then a few of those it may.
void placeTiles(const MapPlan& plan, std::string kinds, const std::vector<int>& path,
                Sketch& sketch, Draw& draw) {
    for (char kind : plan.required) {
        if (kind != 'k' && kind != 'l') {
            placeTile(kind, path, sketch, draw);
        }
    }
    if (kinds.empty()) {
        return;
    }
    bool hasTeleports = sketch.map().find('t') != std::string::npos;
    if (hasTeleports) {
        std::erase(kinds, 't');
    }
    for (int i = draw.below(3); i > 0 && !kinds.empty(); --i) {
        char kind = kinds[static_cast<std::size_t>(draw.below(static_cast<int>(kinds.size())))];
        placeTile(kind, path, sketch, draw);
        if (kind == 't') {
            std::erase(kinds, 't');
        }
    }
}

// A key on the walk and locks round the target, so that the way in leads
// through an open lock.
void placeKeyAndLocks(const std::vector<int>& path, Sketch& sketch, Draw& draw) {
    if (path.size() < 2) {
        return;
    }
    int target = path.back();
    sketch.put(path[static_cast<std::size_t>(draw.below(static_cast<int>(path.size()) - 1))], 'k');
    int row = target / sketch.columns();
    int column = target % sketch.columns();
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
        int r = row + step[0];
        int c = column + step[1];
        if (sketch.onBoard(r, c) && sketch.at(sketch.cell(r, c)) != '1' && draw.chance(60)) {
            sketch.put(sketch.cell(r, c), sketch.at(sketch.cell(r, c)) == '2' ? '2' : 'l');
        }
    }
}

}  // namespace

std::string generateMap(const MapPlan& plan, std::uint32_t seed) {
    Draw draw(*plan.row, plan.levelId, seed);
    BoardSize size = plan.row->sizeOf(plan.levelId).value_or(BoardSize{6, 5});
    Sketch sketch(size.rows, size.columns);
    std::vector<int> path =
        SolutionWalk(sketch, draw).walk(std::max(1, plan.runs), plan.circlesOnWalk);
    std::string kinds = plan.kinds;
    if (kinds.find('k') != std::string::npos) {
        placeKeyAndLocks(path, sketch, draw);
    }
    std::erase_if(kinds, [](char kind) { return kind == 'k' || kind == 'l'; });
    placeTiles(plan, kinds, path, sketch, draw);
    for (int i = draw.below(1 + size.rows * size.columns / plan.cellsPerDecoy); i > 0; --i) {
        sketch.put(sketch.freeCell(draw), '2');
    }
    return sketch.map();
}

}  // namespace lumidrift
