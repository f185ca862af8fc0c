// Esc on the categories: the desktop's players leave the game there, a
// page's go back to the title and play on.
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "menus/HelloWorld.h"
#include "menus/SelectCategoryScene.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "tests/harness/HeadlessGame.h"

namespace lumidrift {
namespace {

using Escape = GameApplication::CategoriesEscape;

template <typename Screen>
bool shows(const testing::HeadlessGame& game) {
    lumi::Scene* scene = game.runningScene();
    return scene != nullptr && !scene->getChildren().empty() &&
           dynamic_cast<Screen*>(scene->getChildren().front()) != nullptr;
}

struct EscapeCase {
    const char* name;
    Escape escape;
    bool quits;
};

void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.name;
}

class AppCategoriesEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(AppCategoriesEscape, QuitsOrGoesBackToTheTitle) {
    testing::HeadlessGame game;
    GameApplication application(LocalDate{126, 11, 24});
    application.setCategoriesEscape(GetParam().escape);
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    lumi::Director& director = lumi::Director::getInstance();
    game.stepSeconds(1.5);
    director.handleKey("escape");  // the day's bonus notice
    game.step();
    director.handleKey("return");
    game.stepSeconds(1.0);
    ASSERT_TRUE(shows<SelectCategoryScene>(game));
    director.handleKey("escape");
    game.stepSeconds(1.0);
    EXPECT_EQ(application.quitRequested(), GetParam().quits);
    EXPECT_EQ(shows<HelloWorld>(game), !GetParam().quits);
    EXPECT_EQ(shows<SelectCategoryScene>(game), GetParam().quits);
    if (!GetParam().quits) {
        // The title is a title again: it goes on as the first one did.
        director.handleKey("return");
        game.stepSeconds(1.0);
        EXPECT_TRUE(shows<SelectCategoryScene>(game));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AppCategoriesEscape,
                         ::testing::Values(EscapeCase{"Desktop", Escape::QuitGame, true},
                                           EscapeCase{"Page", Escape::BackToTitle, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace lumidrift
