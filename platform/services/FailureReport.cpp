/*
 * Inserting into the set tells a new message from a repeated one, and only new ones reach warn.
 */
#include "platform/services/FailureReport.h"

#include "platform/services/Log.h"

namespace lumi {

void FailureReport::reportOnce(const std::string& message) {
    if (reported_.insert(message).second) {
        warn("%s", message.c_str());
    }
}

}  // namespace lumi
