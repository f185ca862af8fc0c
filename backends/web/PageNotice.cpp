/*
 * Passes a message to the page's own lumidriftNotice function, decoded from UTF-8 on the way.
 */
#include "backends/web/PageNotice.h"

#include <emscripten.h>

namespace lumi {

namespace {

EM_JS(void, noticeOnPage, (const char* message), { lumidriftNotice(UTF8ToString(message)); });

}  // namespace

void showPageNotice(const char* message) {
    noticeOnPage(message);
}

}  // namespace lumi
