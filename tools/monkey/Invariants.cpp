/*
 * Checks the running game against rules that should hold whenever they are asked. gameInvariants
 * builds the list of named checks, and brokenRules runs them in order and gathers a message for
 * each one that fails. A check reads the live scene, the director or the settings store, and
 * returns nullopt both when its rule holds and when the rule does not apply at the moment, such as
 * without a play screen. Two checks remember something from one call to the next, the last
 * settings file read and the last popup and move state, so one list should follow one run.
 */
#include "tools/monkey/Invariants.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "board/CellCode.h"
#include "data/Level.h"
#include "data/SettingsKeys.h"
#include "engine/UndoStock.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionFade.h"
#include "platform/services/SettingsStore.h"
#include "play/PlayScene.h"
#include "play/TrailBar.h"
#include "tools/monkey/SceneQueries.h"

namespace lumidrift::monkey {
namespace {

std::string cellText(CellIndex cell) {
    return "(" + std::to_string(cell.row) + "," + std::to_string(cell.column) + ")";
}

// The rules' position, for a message that must be read without a replay.
std::string positionText(const MoveEngine& rules) {
    // Gives for example "; dot on (2,3), trail (0,3)-(2,3); keys (1,1)". It starts with a
    // semicolon because it is added to the end of another message.
    std::string text = "; dot on " + cellText(rules.dotCell()) + ", trail";
    for (const MyLine& line : rules.trail().lines()) {
        text += " " + cellText(line.fromIndex) + "-" + cellText(line.toIndex) +
                (line.isVisible() ? "" : " (hidden)");
    }
    text += rules.trail().empty() ? " empty; keys" : "; keys";
    for (CellIndex key : rules.board().keyCells()) {
        text += " " + cellText(key);
    }
    return text;
}

// The codes a cell may hold in play, by its map character's code.
bool allowedFor(CellCode start, CellCode now) {
    switch (start) {
        case CellCode::Floor:
            return now == CellCode::Floor || now == CellCode::Visited;
        case CellCode::Key:
            return now == CellCode::Key || now == CellCode::VisitedKey;
        case CellCode::Lock:
            return now == CellCode::Lock || now == CellCode::OpenLock ||
                   now == CellCode::VisitedOpenLock;
        // Cells of the other kinds keep the code they started with throughout play.
        default:
            return now == start;
    }
}

std::optional<std::string> cellCodesAllowed() {
    const PlayScene* screen = playScreen();
    // Without an engine there is no board to compare. Once there is one, level() is taken to be
    // set as well and is read without a check.
    if (screen == nullptr || screen->engine() == nullptr) {
        return std::nullopt;
    }
    const Level& level = *screen->level();
    const Board& board = screen->engine()->board();
    for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            CellIndex cell{row, column};
            // The map is one string, row after row: with 6 columns, cell (2,3) is character 2 * 6
            // + 3 = 15.
            auto offset = static_cast<std::size_t>(row * board.columns() + column);
            std::optional<CellCode> start = codeOfMapCharacter(level.map.at(offset));
            // A map character without a code breaks the rule too, and the test for it must come
            // first because start is read after it.
            if (!start || !allowedFor(*start, board.code(cell))) {
                return "cell " + cellText(cell) + " holds \"" +
                       std::string(codeText(board.code(cell))) + "\" where the map has '" +
                       level.map.at(offset) + "'";
            }
        }
    }
    return std::nullopt;
}

// The screen once the intro has put the dot on the board, with the rules at
// rest.
const PlayScene* restingPlayScreen() {
    const PlayScene* screen = playScreen();
    if (screen == nullptr || screen->engine() == nullptr || screen->engine()->isMoving()) {
        return nullptr;
    }
    // Callers rely on this: dotOnItsCell uses dotOf's result without testing it for null again.
    return dotOf(*screen) != nullptr ? screen : nullptr;
}

std::optional<std::string> dotOnItsCell() {
    const PlayScene* screen = restingPlayScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    CellIndex cell = screen->engine()->dotCell();
    lumi::Vec2 expected = screen->geometry().getRealPositionByIndex(cell);
    lumi::Vec2 shown = dotOf(*screen)->getPosition();
    // Each axis may be off by half a unit, which leaves room for float rounding: with 100
    // expected, 100.4 passes and 100.6 is reported.
    if (std::abs(shown.x - expected.x) > 0.5f || std::abs(shown.y - expected.y) > 0.5f) {
        std::ostringstream text;
        text << "the dot rests at (" << shown.x << ", " << shown.y << ") but the rules put it on "
             << cellText(cell) << " at (" << expected.x << ", " << expected.y << ")"
             << positionText(*screen->engine());
        return text.str();
    }
    return std::nullopt;
}

// One covered key is enough for all the locks: with two keys and a segment over one of them, no
// lock may be closed, and with none covered each must be. Hidden segments count like visible ones.
std::optional<std::string> locksFollowKeys() {
    const PlayScene* screen = restingPlayScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    const Board& board = screen->engine()->board();
    const auto& lines = screen->engine()->trail().lines();
    bool covered =
        std::any_of(board.keyCells().begin(), board.keyCells().end(), [&](CellIndex key) {
            return std::any_of(lines.begin(), lines.end(),
                               [key](const MyLine& line) { return isLineContainPoint(line, key); });
        });
    for (CellIndex lock : board.lockCells()) {
        // Anything but Lock counts as open, so a lock the dot has visited is treated like one just
        // opened.
        bool open = board.code(lock) != CellCode::Lock;
        if (open != covered) {
            return "the lock on " + cellText(lock) + " is " + (open ? "open" : "closed") +
                   " while " + (covered ? "a" : "no") + " segment covers a key" +
                   positionText(*screen->engine());
        }
    }
    return std::nullopt;
}

// This also holds while the dot moves, so it does not wait for the rules to rest. Bar i stands for
// segment i, which makes the order part of the rule.
std::optional<std::string> barsMatchSegments() {
    const PlayScene* screen = playScreen();
    if (screen == nullptr || screen->engine() == nullptr) {
        return std::nullopt;
    }
    const auto& lines = screen->engine()->trail().lines();
    const auto& bars = screen->trailBars();
    // The sizes must be equal before the loop, which uses one index for both lists.
    if (bars.size() != lines.size()) {
        return std::to_string(bars.size()) + " bars for " + std::to_string(lines.size()) +
               " segments";
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const MyLine& line = lines[i];
        const TrailBar& bar = *bars[i];
        // Direction matters: a bar from (0,0) to (0,3) does not match a segment from (0,3) to
        // (0,0).
        if (bar.fromCell() != line.fromIndex || bar.toCell() != line.toIndex) {
            return "bar " + std::to_string(i) + " runs " + cellText(bar.fromCell()) + "-" +
                   cellText(bar.toCell()) + " for the segment " + cellText(line.fromIndex) + "-" +
                   cellText(line.toIndex);
        }
        if (bar.isVisible() != line.isVisible()) {
            return "bar " + std::to_string(i) + " is " + (bar.isVisible() ? "shown" : "hidden") +
                   " for a " + (line.isVisible() ? "visible" : "hidden") + " segment";
        }
    }
    return std::nullopt;
}

// The stock the file holds, or why it holds none.
struct FileStock {
    // Empty with an empty problem means that the file has no stock to offer; stockKept decides
    // whether that is allowed. A filled problem is always reported.
    std::optional<int> value;
    std::string problem;
};

FileStock readFileStock(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened counts as one without a stock, not as a broken one.
    if (!in) {
        return {std::nullopt, {}};
    }
    // The false turns exceptions off, so bad JSON gives a discarded value, which has to be ruled
    // out before find.
    nlohmann::json values = nlohmann::json::parse(in, nullptr, false);
    if (values.is_discarded() || !values.is_object()) {
        return {std::nullopt, "the settings file does not parse"};
    }
    auto stock = values.find(std::string(settings_keys::kNumOfUndo));
    if (stock == values.end() || !stock->is_number_integer()) {
        return {std::nullopt, {}};
    }
    return {stock->get<int>(), {}};
}

// The file read again only when it has been replaced or changed, which the
// store's every write does: reading it every frame would cost more than the
// frame.
class SavedStock {
  public:
    explicit SavedStock(std::filesystem::path file) : file_(std::move(file)) {}

    // The reference points into this object, and the next call may change what it shows.
    const FileStock& read() {
        // Zeroed, so that the stamp has defined values even when stat fails.
        struct stat now {};
        bool exists = ::stat(file_.c_str(), &now) == 0;
        // The inode tells a replaced file, the size and the time of change one written in place.
        // The stamp is taken before the file is read, so a write between the two gives a different
        // stamp next time and the file is read again.
        Stamp stamp{exists, now.st_ino, now.st_size, now.st_mtim.tv_sec, now.st_mtim.tv_nsec};
        // read_ forces the first read, even if the file is missing and its stamp looks like the
        // default one.
        if (!read_ || stamp != stamp_) {
            saved_ = readFileStock(file_);
            stamp_ = stamp;
            read_ = true;
        }
        return saved_;
    }

  private:
    struct Stamp {
        bool exists = false;
        ino_t inode = 0;
        off_t size = 0;
        time_t seconds = 0;
        long nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };

    std::filesystem::path file_;
    Stamp stamp_;
    FileStock saved_;
    bool read_ = false;
};

std::optional<std::string> stockKept(SavedStock& file) {
    // The writer may still be at it: the rule is on what it leaves.
    lumi::SettingsStore::getInstance().waitForSaves();
    const FileStock& saved = file.read();
    if (!saved.problem.empty()) {
        return saved.problem;
    }
    const PlayScene* screen = playScreen();
    bool playing = screen != nullptr && screen->engine() != nullptr;
    // In play the engine's count is the one that matters; elsewhere the store's value stands in
    // for it.
    int held = playing
                   ? screen->engine()->numOfUndo()
                   : lumi::SettingsStore::getInstance().getIntegerForKey(settings_keys::kNumOfUndo);
    if (held < 0 || held > kMaxNumOfUndo) {
        return "the undo stock is " + std::to_string(held);
    }
    // A stock in the file must equal the one held: 4 against 5 is broken. Without one in the file
    // the rule is broken only in play, as before that nothing need have been saved.
    if (saved.value ? *saved.value != held : playing) {
        return "the game holds " + std::to_string(held) + " undos and the file " +
               (saved.value ? std::to_string(*saved.value) : std::string("none"));
    }
    return std::nullopt;
}

std::optional<std::string> oneTransition() {
    lumi::Director& director = lumi::Director::getInstance();
    // The cast gives null for a plain scene and for no scene at all, so the line below compares
    // two independent signs of a transition, in both directions.
    auto* fade = dynamic_cast<lumi::TransitionFade*>(director.getRunningScene());
    if (director.isInTransition() != (fade != nullptr)) {
        return std::string("the running scene and the director disagree on a transition");
    }
    if (fade != nullptr && dynamic_cast<lumi::TransitionFade*>(fade->getInScene()) != nullptr) {
        return std::string("a transition runs into another transition");
    }
    return std::nullopt;
}

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// The simulated ad covers the whole screen and takes every touch and key, so
// a popup that came up under it while it plays (the win popup that waited
// behind the offer of more undos) answers nothing until it is closed.
std::optional<std::string> onePopup() {
    std::vector<std::string> open = openPopups();
    // The ad is known only by this exact text from openPopups; if it changes there, it must change
    // here, or popups under the ad are reported.
    if (std::find(open.begin(), open.end(), "the simulated ad") != open.end()) {
        return std::nullopt;
    }
    if (open.size() > 1) {
        return std::to_string(open.size()) + " popups are up at once: " + listed(open);
    }
    return std::nullopt;
}

// A move begun while a popup was already up and is still up was set off by an
// input the popup should have taken; a chain already under way may go on.
class NoMoveUnderPopup {
  public:
    // Must be called regularly, since it compares with the state of the last call. Popup up and
    // dot at rest, then popup up and dot moving, is reported; a popup that opens during a move is
    // not, because movingBefore_ is already true.
    std::optional<std::string> operator()() {
        const PlayScene* screen = playScreen();
        std::vector<std::string> open =
            screen != nullptr ? openPopups() : std::vector<std::string>{};
        bool covered = !open.empty();
        bool moving =
            screen != nullptr && screen->engine() != nullptr && screen->engine()->isMoving();
        // The same screen is required because the remembered flags say nothing about a new one.
        // This must be worked out before the three members are overwritten below.
        bool started = screen == screen_ && covered && coveredBefore_ && moving && !movingBefore_;
        screen_ = screen;
        coveredBefore_ = covered;
        movingBefore_ = moving;
        if (started) {
            return "a move started under " + listed(open);
        }
        return std::nullopt;
    }

  private:
    // Only compared, never dereferenced, so it may outlive the screen it points to.
    const PlayScene* screen_ = nullptr;
    bool coveredBefore_ = false;
    bool movingBefore_ = false;
};

}  // namespace

std::vector<Invariant> gameInvariants(const std::filesystem::path& settingsFile) {
    // Both objects are shared, so that copies of a check go on with the same memory instead of
    // each starting its own.
    auto underPopup = std::make_shared<NoMoveUnderPopup>();
    auto savedStock = std::make_shared<SavedStock>(settingsFile);
    return {
        {"cells", cellCodesAllowed},
        {"dot", dotOnItsCell},
        {"locks", locksFollowKeys},
        {"bars", barsMatchSegments},
        {"stock", [savedStock] { return stockKept(*savedStock); }},
        {"transition", oneTransition},
        {"popups", onePopup},
        {"under-popup", [underPopup] { return (*underPopup)(); }},
    };
}

std::vector<Broken> brokenRules(const std::vector<Invariant>& invariants) {
    std::vector<Broken> broken;
    // Goes on after a broken rule, so one call can report several, and the checks that remember
    // their last call miss none.
    for (const Invariant& invariant : invariants) {
        if (std::optional<std::string> message = invariant.check()) {
            broken.push_back({invariant.name, *message});
        }
    }
    return broken;
}

}  // namespace lumidrift::monkey
