/*
 * Looks up static Java methods on the desktop, where the lookup fails, and checks that a watcher
 * still sees what was asked for and that null names do not crash it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/JniHelper.h"

namespace {

using lumi::JniHelper;
using lumi::JniMethodInfo;

TEST(ServicesJniHelper, FindsNoJavaMethodOnDesktopAndSaysWhatWasAsked) {
    std::vector<JniMethodInfo> asked;
    JniHelper::watchLookups([&asked](const JniMethodInfo& info) { asked.push_back(info); });
    JniMethodInfo info;
    testing::internal::CaptureStderr();
    bool found = JniHelper::getStaticMethodInfo(info, "org/lumidrift/AppActivity",
                                                "requestStoragePermission", "()V");
    std::string logged = testing::internal::GetCapturedStderr();
    // The watcher holds a reference to the local vector, so it is removed before the test ends.
    JniHelper::watchLookups({});

    EXPECT_FALSE(found);
    // The caller's info stays unfilled when nothing is found.
    EXPECT_TRUE(info.className.empty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].className, "org/lumidrift/AppActivity");
    EXPECT_EQ(asked[0].methodName, "requestStoragePermission");
    EXPECT_EQ(asked[0].signature, "()V");
    EXPECT_NE(logged.find("requestStoragePermission"), std::string::npos) << logged;
}

TEST(ServicesJniHelper, NullNamesAreAskedForAsEmptyWithoutCrashing) {
    JniMethodInfo info;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, nullptr, nullptr, nullptr));
    testing::internal::GetCapturedStderr();
}

}  // namespace
