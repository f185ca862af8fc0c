#pragma once

#include <functional>
#include <string>

namespace lumi {

// A static Java method found through the bridge: what to call it with.
struct JniMethodInfo {
    std::string className;
    std::string methodName;
    std::string signature;
};

// The bridge to the app's Java side. The desktop program has no Java side, so
// a lookup never finds a method and callers, which only call what they found,
// do nothing; the request is logged so a developer can see it would have gone
// to Java. The Android build puts the real bridge behind the same calls.
class JniHelper {
  public:
    // Fills info and gives true when the static method exists; on desktop it
    // logs the request and gives false.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);

    // Calls a method that getStaticMethodInfo found. Nothing on desktop is
    // ever found, so nothing is called.
    static void callStaticVoidMethod(const JniMethodInfo& info);

    // Gives back the class reference a found method holds.
    static void releaseMethod(JniMethodInfo& info);

    // Sees every lookup, for tests of what the game asks of Java; an empty
    // function stops watching.
    static void watchLookups(std::function<void(const JniMethodInfo&)> watcher);
};

}  // namespace lumi
