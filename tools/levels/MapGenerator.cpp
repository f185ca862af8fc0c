#include "tools/levels/MapGenerator.h"

#include <algorithm>
#include <random>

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

class Sketch {
  public:
    Sketch(int rows, int columns) : rows_(rows), columns_(columns), map_(rows * columns, '0') {}

    // A floor cell other than the start, at random; -1 when there is none.
    int freeCell(Draw& draw) const {
        for (int tries = 0; tries < 200; ++tries) {
            int cell = draw.below(rows_ * columns_);
            if (cell != start() && map_[cell] == '0') {
                return cell;
            }
        }
        return -1;
    }

    void put(int cell, char kind) {
        if (cell >= 0) {
            map_[cell] = kind;
        }
    }

    // Closes the target's open sides with locks, or walls now and then, so
    // that the way in leads through a lock.
    void fenceTarget(int target, Draw& draw) {
        int row = target / columns_;
        int column = target % columns_;
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& step : steps) {
            int r = row + step[0];
            int c = column + step[1];
            int cell = r * columns_ + c;
            if (r >= 0 && r < rows_ && c >= 0 && c < columns_ && cell != start() &&
                map_[cell] == '0') {
                map_[cell] = draw.chance(75) ? 'l' : '2';
            }
        }
    }

    int start() const { return (rows_ - 1) * columns_; }
    const std::string& map() const { return map_; }

  private:
    int rows_;
    int columns_;
    std::string map_;
};

int specialCount(const CategoryRow& row, int cells, Draw& draw) {
    int base = row.id == 4 ? cells / 14 : cells / 10;
    return 1 + draw.below(std::max(2, base));
}

void placeSpecials(const CategoryRow& row, const std::string& kinds, int cells, Sketch& sketch,
                   Draw& draw) {
    int count = specialCount(row, cells, draw);
    bool teleports = kinds.find('t') != std::string::npos && draw.chance(40);
    if (teleports) {
        sketch.put(sketch.freeCell(draw), 't');
        sketch.put(sketch.freeCell(draw), 't');
    }
    // The Infinity is about circles: most of its boards hold several.
    if (row.id == 5) {
        for (int i = draw.below(4); i > 0; --i) {
            sketch.put(sketch.freeCell(draw), '4');
        }
    }
    for (int i = 0; i < count; ++i) {
        char kind = kinds[static_cast<std::size_t>(draw.below(static_cast<int>(kinds.size())))];
        if (kind == 't') {
            continue;
        }
        sketch.put(sketch.freeCell(draw), kind);
    }
}

}  // namespace

std::string generateMap(const CategoryRow& row, int levelId, std::uint32_t seed) {
    Draw draw(row, levelId, seed);
    BoardSize size = row.sizeOf(levelId).value_or(BoardSize{6, 5});
    int cells = size.rows * size.columns;
    Sketch sketch(size.rows, size.columns);
    int target = sketch.freeCell(draw);
    sketch.put(target, '1');
    bool locks = row.characters.find('l') != std::string_view::npos;
    if (locks) {
        if (draw.chance(70)) {
            sketch.fenceTarget(target, draw);
        }
        for (int i = draw.below(3); i > 0; --i) {
            sketch.put(sketch.freeCell(draw), 'l');
        }
        for (int i = 1 + draw.below(2); i > 0; --i) {
            sketch.put(sketch.freeCell(draw), 'k');
        }
    }
    int wallPercent = 6 + draw.below(18);
    for (int i = cells * wallPercent / 100; i > 0; --i) {
        sketch.put(sketch.freeCell(draw), '2');
    }
    std::string kinds = allowedSpecials(row, levelId);
    std::erase_if(kinds, [](char kind) { return kind == 'k' || kind == 'l'; });
    if (!kinds.empty()) {
        placeSpecials(row, kinds, cells, sketch, draw);
    }
    return sketch.map();
}

}  // namespace lumidrift
