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
#include "settings/SettingsKeyValueStore.h"
#include "tests/services/TempFolder.h"

namespace lumidrift {
namespace {

// Every move the rules start, so that the test can end each one as the play
// screen's animation would.
struct StartedMoves : MoveEvents {
    std::vector<MoveId> ids;
    void dotMoved(const DotMove& move) override { ids.push_back(move.id); }
};

class SettingsRulesOnTheSettingsFile : public ::testing::Test {
  protected:
    nlohmann::json fileObject() const {
        return nlohmann::json::parse(readFile(dataDir.file("settings.json")));
    }

    TempFolder folder;
    lumi::DataDir dataDir{folder.path() / "data"};
};

TEST_F(SettingsRulesOnTheSettingsFile, AChargedUndoIsInTheFileAndReloadsAsCharged) {
    {
        lumi::SettingsStore durable(dataDir);
        SettingsKeyValueStore settings(durable);
        settings.setInt(settings_keys::kNumOfUndo, 3);
        StartedMoves moves;
        MoveEngine engine(PlayState::start(Board::fromMap("00010000", 2, 4)), settings, moves,
                          LevelIdentity{"The Start", 1});
        engine.onSwipe(Direction::Right);
        ASSERT_EQ(moves.ids.size(), 1u);
        engine.endOfMove(moves.ids.back());
        engine.dotIdle();
        engine.undo();
        ASSERT_EQ(moves.ids.size(), 2u) << "the undo took the move back";
        EXPECT_EQ(engine.numOfUndo(), 2);
    }
    EXPECT_EQ(fileObject().at("num_of_undo"), 2);
    EXPECT_EQ(fileObject().at("first_swipe_undo"), true);

    lumi::SettingsStore reloaded(dataDir);
    SettingsKeyValueStore settings(reloaded);
    MoveEvents quiet;
    MoveEngine engine(PlayState::start(Board::fromMap("00010000", 2, 4)), settings, quiet,
                      LevelIdentity{"The Start", 1});
    EXPECT_EQ(engine.numOfUndo(), 2);
}

TEST_F(SettingsRulesOnTheSettingsFile, AWinIsInTheFileWithItsGrant) {
    {
        lumi::SettingsStore durable(dataDir);
        SettingsKeyValueStore settings(durable);
        StartedMoves moves;
        MoveEngine engine(PlayState::start(Board::fromMap("0001", 1, 4)), settings, moves,
                          LevelIdentity{"The Start", 1});
        engine.onSwipe(Direction::Right);
        ASSERT_EQ(moves.ids.size(), 1u);
        engine.endOfMove(moves.ids.back());
    }
    EXPECT_EQ(fileObject(),
              (nlohmann::json{{"num_of_undo", 1}, {"unlock_level_category_The Start", 1}}));
}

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
