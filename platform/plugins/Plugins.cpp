#include "platform/plugins/Plugins.h"

#include <optional>
#include <stdexcept>

namespace lumi {
namespace {

std::optional<Plugins::Set>& current() {
    static std::optional<Plugins::Set> set;
    return set;
}

const Plugins::Set& installedSet() {
    if (!current()) {
        throw std::logic_error("the platform plug-ins are used before they are installed");
    }
    return *current();
}

}  // namespace

void Plugins::install(const Set& set) {
    if (!set.socialLogin || !set.share || !set.storeReview || !set.analytics || !set.ads) {
        throw std::logic_error("a set of platform plug-ins needs all five");
    }
    current() = set;
}

void Plugins::uninstall() {
    current().reset();
}

bool Plugins::installed() {
    return current().has_value();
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
