/*
 * Holds one pointer to the installed set and reaches the plug-ins through it. An Installation
 * checks and copies a set, then publishes its copy; the accessors all pass through installedSet,
 * which throws while the pointer is null.
 */
#include "platform/plugins/Plugins.h"

#include <stdexcept>

namespace lumi {
namespace {

const Plugins::Set*& current() {
    static const Plugins::Set* set = nullptr;
    return set;
}

const Plugins::Set& installedSet() {
    if (current() == nullptr) {
        throw std::logic_error("the platform plug-ins are used before they are installed");
    }
    return *current();
}

const Plugins::Set& complete(const Plugins::Set& set) {
    if (!set.socialLogin || !set.share || !set.storeReview || !set.analytics || !set.ads) {
        throw std::logic_error("a set of platform plug-ins needs all five");
    }
    return set;
}

}  // namespace

// The order of the members matters: set_ is checked and filled first, so an incomplete set throws
// before installed_ is given its address.
Plugins::Installation::Installation(const Set& set)
    : set_(complete(set)), installed_(current(), &set_) {}

bool Plugins::installed() {
    return current() != nullptr;
}

SocialLoginPlugin& Plugins::socialLogin() {
    return *installedSet().socialLogin;
}

SharePlugin& Plugins::share() {
    return *installedSet().share;
}

StoreReviewPlugin& Plugins::storeReview() {
    return *installedSet().storeReview;
}

AnalyticsPlugin& Plugins::analytics() {
    return *installedSet().analytics;
}

AdsPlugin& Plugins::ads() {
    return *installedSet().ads;
}

}  // namespace lumi
