// The rules on the app's durable settings store, as the play screen builds
// them: what they write is in the settings file, and a store loaded from the
// file again gives it back.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/MemoryKeyValueStore.h"
#include "data/SettingsKeys.h"
#include "engine/MoveEngine.h"
#include "platform/services/DurableFile.h"
#include "settings/SettingsKeyValueStore.h"
#include "testing/TempFolder.h"

namespace lumidrift {
namespace {

// Every move the rules start, so that the test can end each one as the play
// screen's animation would.
struct StartedMoves : MoveEvents {
    std::vector<MoveId> ids;
    void dotMoved(const DotMove& move) override { ids.push_back(move.id); }
};

// Level 1 of "The Start" as the play screen would build it, the rules on the
// data folder's settings file.
struct LevelOnTheFile {
    LevelOnTheFile(const lumi::DataDir& dataDir, std::string_view map, int rows, int columns)
        : durable(dataDir),
          engine(PlayState::start(Board::fromMap(map, rows, columns)), settings, moves,
                 LevelIdentity{"The Start", 1}) {}

    // The newest move's animation has ended, and so has the pause after it.
    void endNewestMove() {
        engine.endOfMove(moves.ids.back());
        engine.dotIdle();
    }

    lumi::SettingsStore durable;
    SettingsKeyValueStore settings{durable};
    StartedMoves moves;
    MoveEngine engine;
};

class SettingsRulesOnTheSettingsFile : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(dataDir.root()); }

    nlohmann::json fileObject() const {
        return nlohmann::json::parse(readFile(dataDir.file("settings.json")));
    }

    TempFolder folder;
    lumi::DataDir dataDir{folder.path() / "data"};
};

TEST_F(SettingsRulesOnTheSettingsFile, AChargedUndoIsInTheFileAndReloadsAsCharged) {
    writeFile(dataDir.file("settings.json"), R"({"num_of_undo": 3})");
    {
        LevelOnTheFile level(dataDir, "00010000", 2, 4);
        EXPECT_EQ(level.engine.numOfUndo(), 3);
        level.engine.onSwipe(Direction::Right);
        level.endNewestMove();
        level.engine.undo();
        ASSERT_EQ(level.moves.ids.size(), 2u) << "the undo took the move back";
        level.endNewestMove();
        EXPECT_EQ(level.engine.numOfUndo(), 2);
    }
    EXPECT_EQ(fileObject(), (nlohmann::json{{"num_of_undo", 2}, {"first_swipe_undo", true}}));

    LevelOnTheFile reloaded(dataDir, "00010000", 2, 4);
    EXPECT_EQ(reloaded.engine.numOfUndo(), 2);
}

TEST_F(SettingsRulesOnTheSettingsFile, AWinIsInTheFileWithItsGrant) {
    {
        LevelOnTheFile level(dataDir, "0001", 1, 4);
        level.engine.onSwipe(Direction::Right);
        level.endNewestMove();
    }
    EXPECT_EQ(fileObject(),
              (nlohmann::json{{"num_of_undo", 1}, {"unlock_level_category_The Start", 1}}));
}

// The file as a crash could leave it: its contents after each durable write.
struct SavedStates {
    explicit SavedStates(const lumi::DataDir& dataDir) : file(dataDir.file("settings.json")) {
        lumi::setStorageSync([this] { states.push_back(nlohmann::json::parse(readFile(file))); });
    }
    ~SavedStates() { lumi::setStorageSync({}); }

    std::filesystem::path file;
    std::vector<nlohmann::json> states;
};

struct OneEvent {
    const char* name;
    const char* map;  // four columns: one row the first swipe right wins, two it does not
    const char* fileBefore;
    std::function<void(LevelOnTheFile&)> play;
    nlohmann::json fileAfter;
};

void PrintTo(const OneEvent& event, std::ostream* out) {
    *out << event.name;
}

// A win, then its grant; a take-back, then its hint's flag and its charge:
// each is saved in one write, so no crash can keep one without the other.
const OneEvent oneEvents[] = {
    {"FirstWin",
     "0001",
     "{}",
     [](LevelOnTheFile& level) {
         level.engine.onSwipe(Direction::Right);
         level.endNewestMove();
     },
     {{"num_of_undo", 1}, {"unlock_level_category_The Start", 1}}},
    {"UndoButton",
     "00010000",
     R"({"num_of_undo": 3})",
     [](LevelOnTheFile& level) {
         level.engine.onSwipe(Direction::Right);
         level.endNewestMove();
         level.engine.undo();
     },
     {{"num_of_undo", 2}, {"first_swipe_undo", true}}},
    {"SwipeBack",
     "00010000",
     R"({"num_of_undo": 3, "swipe_to_undo": true})",
     [](LevelOnTheFile& level) {
         level.engine.onSwipe(Direction::Right);
         level.endNewestMove();
         level.engine.onSwipe(Direction::Left);
     },
     {{"num_of_undo", 2}, {"first_swipe_undo", true}, {"swipe_to_undo", true}}},
};

class SettingsOneEventOneWrite : public SettingsRulesOnTheSettingsFile,
                                 public ::testing::WithParamInterface<OneEvent> {};

TEST_P(SettingsOneEventOneWrite, TheFileGoesFromBeforeToAfterInOneWrite) {
    writeFile(dataDir.file("settings.json"), GetParam().fileBefore);
    std::string_view map = GetParam().map;
    LevelOnTheFile level(dataDir, map, static_cast<int>(map.size() / 4), 4);
    SavedStates saved(dataDir);
    GetParam().play(level);
    level.durable.waitForSaves();
    EXPECT_EQ(saved.states, std::vector<nlohmann::json>{GetParam().fileAfter});
}

INSTANTIATE_TEST_SUITE_P(Events, SettingsOneEventOneWrite, ::testing::ValuesIn(oneEvents),
                         [](const auto& test) { return std::string(test.param.name); });

// Both stores behind the interface answer alike, so that the rules the tools
// and tests run on the memory store are the rules the player runs.
struct StoreKind {
    const char* name;
    std::function<std::shared_ptr<KeyValueStore>(const lumi::DataDir&)> make;
};

void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

// The durable store together with the view of it, kept alive as one.
struct DurableStore {
    explicit DurableStore(const lumi::DataDir& dataDir) : durable(dataDir) {}
    lumi::SettingsStore durable;
    SettingsKeyValueStore view{durable};
};

const StoreKind storeKinds[] = {
    {"Memory", [](const lumi::DataDir&) { return std::make_shared<MemoryKeyValueStore>(); }},
    {"SettingsFile",
     [](const lumi::DataDir& dataDir) -> std::shared_ptr<KeyValueStore> {
         auto held = std::make_shared<DurableStore>(dataDir);
         return {held, &held->view};
     }},
};

class SettingsKeyValueStores : public ::testing::TestWithParam<StoreKind> {
  protected:
    TempFolder folder;
    lumi::DataDir dataDir{folder.path() / "data"};
};

TEST_P(SettingsKeyValueStores, AnswerAlikeForMissingKeysTypesAndLimits) {
    std::shared_ptr<KeyValueStore> store = GetParam().make(dataDir);
    EXPECT_FALSE(store->getBool("sound_on"));
    EXPECT_EQ(store->getInt("num_of_undo"), 0);

    store->setInt("num_of_undo", std::numeric_limits<std::int32_t>::min());
    store->setInt("saved_year", std::numeric_limits<std::int32_t>::max());
    store->setBool("sound_on", true);
    EXPECT_EQ(store->getInt("num_of_undo"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->getInt("saved_year"), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(store->getBool("sound_on"));

    // A key read as the other type reads as that type's default, and writing
    // the other type replaces the value.
    EXPECT_FALSE(store->getBool("num_of_undo"));
    EXPECT_EQ(store->getInt("sound_on"), 0);
    store->setBool("num_of_undo", true);
    EXPECT_EQ(store->getInt("num_of_undo"), 0);
    EXPECT_TRUE(store->getBool("num_of_undo"));
}

std::string kindName(const ::testing::TestParamInfo<StoreKind>& test) {
    return test.param.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsKeyValueStores, ::testing::ValuesIn(storeKinds), kindName);

}  // namespace
}  // namespace lumidrift
