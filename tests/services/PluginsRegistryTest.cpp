/*
 * Checks the lifetime rules of the plug-in registry: an Installation object makes a set reachable
 * through the static accessors, and its destructor takes the set away again. The fakes record the
 * calls they receive, which shows the set each call went to. The tests expect no installation to
 * be alive when they start.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/plugins/Plugins.h"
#include "platform/plugins/testing/FakePluginSet.h"

namespace lumi {
namespace {

TEST(PluginsRegistry, UsingThePlugInsBeforeTheyAreInstalledIsAClearFault) {
    EXPECT_FALSE(Plugins::installed());
    EXPECT_THROW(Plugins::ads(), std::logic_error);
    EXPECT_THROW(Plugins::share(), std::logic_error);
}

TEST(PluginsRegistry, HandsOutWhatWasInstalledWhileTheInstallationLives) {
    FakePluginSet fakes;
    {
        // The inner block ends the installation, while the fakes outlive it and can still be read.
        Plugins::Installation installed(fakes.all());
        Plugins::analytics().logScreen("Main Scene");
        Plugins::ads().preload("reward_popup");
    }
    EXPECT_EQ(fakes.analytics.screens, std::vector<std::string>{"Main Scene"});
    EXPECT_EQ(fakes.ads.preloads, std::vector<std::string>{"reward_popup"});
    EXPECT_THROW(Plugins::analytics(), std::logic_error);
}

// A test (or the ads of one screen) may install a set over another: when it
// goes, the set before it is back.
TEST(PluginsRegistry, AnInstallationOverAnotherGivesItBackWhenItGoes) {
    FakePluginSet outer;
    FakePluginSet inner;
    Plugins::Installation outerInstalled(outer.all());
    {
        Plugins::Installation innerInstalled(inner.all());
        Plugins::analytics().logScreen("inner");
    }
    Plugins::analytics().logScreen("outer");
    EXPECT_EQ(inner.analytics.screens, std::vector<std::string>{"inner"});
    EXPECT_EQ(outer.analytics.screens, std::vector<std::string>{"outer"});
}

TEST(PluginsRegistry, ASetWithAMissingPlugInIsRefused) {
    FakePluginSet fakes;
    Plugins::Set set = fakes.all();
    set.storeReview = nullptr;
    // Braces matter here: with parentheses the statement would declare a variable called set
    // instead of passing the set in.
    EXPECT_THROW(Plugins::Installation{set}, std::logic_error);
    EXPECT_FALSE(Plugins::installed());
}

}  // namespace
}  // namespace lumi
