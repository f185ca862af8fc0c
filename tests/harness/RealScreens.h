#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "app/ScreenNavigator.h"
#include "menus/IMListener.h"
#include "platform/director/Director.h"
#include "tests/harness/HeadlessGame.h"
#include "tests/harness/MemoryProbes.h"

namespace lumidrift::testing {

// The real screens on the headless game, with the program's navigator
// installed for the test's length.
class RealScreens : public ::testing::Test {
  protected:
    // Makes 20 visits for the screens to settle, then 300 more: a leak of a
    // node or of an ads listener a visit shows as a running scene that grew,
    // or as more than the one listener the plug-in holds. A visit is given
    // its number, counted from 0 over all of them.
    void expectFlatOverManyVisits(const std::function<void(int visit)>& visitOnce) {
        int visits = 0;
        auto visit = [&](int times) {
            for (int i = 0; i < times && !HasFatalFailure(); ++i) {
                visitOnce(visits++);
            }
        };
        visit(20);
        std::size_t nodes = nodesUnder(lumi::Director::getInstance().getRunningScene());
        visit(300);
        EXPECT_EQ(nodesUnder(lumi::Director::getInstance().getRunningScene()), nodes);
        EXPECT_EQ(IMListener::liveCount(), 1);
    }

    HeadlessGame game;
    ScreenNavigator navigator;
    Navigation::Installation navigationInstalled{navigator};
};

}  // namespace lumidrift::testing
