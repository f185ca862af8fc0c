/*
 * Answers lookups of static Java methods where none can be found: each request is logged, shown to
 * the watcher if one is installed, and refused. The watcher lives in one function-local static
 * shared by the whole program.
 */
#include "platform/services/JniHelper.h"

#include <utility>

#include "platform/services/Log.h"

namespace lumi {
namespace {

std::function<void(const JniMethodInfo&)>& lookupWatcher() {
    static std::function<void(const JniMethodInfo&)> watcher;
    return watcher;
}

// A null name is a caller's mistake that must not bring the game down.
std::string nameText(const char* name) {
    return name != nullptr ? name : "";
}

}  // namespace

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
    // The request is gathered in an object of its own, so the caller's info is left as it was.
    JniMethodInfo asked{nameText(className), nameText(methodName), nameText(signature)};
    log("no Java side on desktop: %s.%s%s not called", asked.className.c_str(),
        asked.methodName.c_str(), asked.signature.c_str());
    // Calling an empty std::function would throw, so it is tested first.
    if (lookupWatcher()) {
        lookupWatcher()(asked);
    }
    (void)info;
    return false;
}

void JniHelper::callStaticVoidMethod(const JniMethodInfo& info) {
    (void)info;
}

void JniHelper::releaseMethod(JniMethodInfo& info) {
    info = JniMethodInfo{};
}

void JniHelper::watchLookups(std::function<void(const JniMethodInfo&)> watcher) {
    lookupWatcher() = std::move(watcher);
}

}  // namespace lumi
