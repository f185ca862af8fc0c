#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/plugins/Plugins.h"
#include "platform/plugins/testing/FakePluginSet.h"

namespace lumi {
namespace {

TEST(PluginsRegistry, UsingThePlugInsBeforeTheyAreInstalledIsAClearFault) {
    Plugins::uninstall();
    EXPECT_FALSE(Plugins::installed());
    EXPECT_THROW(Plugins::ads(), std::logic_error);
    EXPECT_THROW(Plugins::share(), std::logic_error);
}

TEST(PluginsRegistry, HandsOutWhatWasInstalledUntilUninstalled) {
    FakePluginSet fakes;
    Plugins::install(fakes.all());
    Plugins::analytics().logScreen("Main Scene");
    Plugins::ads().preload("reward_popup");
    EXPECT_EQ(fakes.analytics.screens, std::vector<std::string>{"Main Scene"});
    EXPECT_EQ(fakes.ads.preloads, std::vector<std::string>{"reward_popup"});
    Plugins::uninstall();
    EXPECT_THROW(Plugins::analytics(), std::logic_error);
}

TEST(PluginsRegistry, ASetWithAMissingPlugInIsRefused) {
    FakePluginSet fakes;
    Plugins::Set set = fakes.all();
    set.storeReview = nullptr;
    EXPECT_THROW(Plugins::install(set), std::logic_error);
    EXPECT_FALSE(Plugins::installed());
}

}  // namespace
}  // namespace lumi
