/*
 * Ties a folder of the in-memory file system to IndexedDB through callbacks.
 * keepFolderInBrowserStorage parks the caller's callback in a static and starts mountAndLoad,
 * which returns while the read may still be going on; the page later calls
 * lumi_web_storage_loaded, which runs the callback. Copies the other way all go through the start
 * function in Module.lumidriftStorage, so page events and C++ writes share one queue.
 */
#include "backends/web/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "platform/services/DurableFile.h"

namespace {

lumi::StorageLoaded& whenLoaded() {
    static lumi::StorageLoaded loaded;
    return loaded;
}

// A private browsing window or a page with IndexedDB turned off cannot keep
// files: the game then still runs, on memory alone.
EM_JS(void, mountAndLoad, (const char* folder), {
    const path = UTF8ToString(folder);
    const report = function(error) {
        let problem = 0;
        if (error) {
            const text = String(error.message || error);
            // lengthBytesUTF8 leaves out the closing zero, hence the extra byte. The C++ side
            // takes ownership of the block and frees it.
            problem = _malloc(lengthBytesUTF8(text) + 1);
            stringToUTF8(text, problem, lengthBytesUTF8(text) + 1);
        }
        _lumi_web_storage_loaded(problem);
    };
    // Without IndexedDB the file system's mount aborts the whole program,
    // and with it the frame loop: the page would stand still on its first
    // frame.
    if (typeof indexedDB == "undefined" || !indexedDB) {
        report("this browser has no IndexedDB for the page");
        return;
    }
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (error) {
        report(error);
        return;
    }
    const copy = {running : false, again : false};
    copy.start = function() {
        if (copy.running) {
            // One flag stands for all the calls made during a copy: three of them lead to one more
            // copy, not three.
            copy.again = true;
            return;
        }
        copy.running = true;
        FS.syncfs(
            false, function(error) {
                // Cleared before the restart below, which would otherwise only set the flag again
                // and copy nothing.
                copy.running = false;
                if (error) {
                    console.error("lumidrift: cannot keep the settings in this browser: " +
                                  (error.message || error));
                }
                if (copy.again) {
                    copy.again = false;
                    copy.start();
                }
            });
    };
    Module.lumidriftStorage = copy;
    document.addEventListener(
        "visibilitychange", function() {
            if (document.visibilityState == "hidden") {
                copy.start();
            }
        });
    window.addEventListener(
        "pagehide", function() { copy.start(); });
    FS.syncfs(true, report);
});

EM_JS(void, copyToBrowserStorage, (), {
    if (Module.lumidriftStorage) {
        Module.lumidriftStorage.start();
    }
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lumi_web_storage_loaded(char* problem) {
    std::optional<std::string> reason;
    if (problem != nullptr) {
        reason = problem;
        std::free(problem);
    } else {
        lumi::setStorageSync(copyToBrowserStorage);
    }
    lumi::StorageLoaded loaded = std::move(whenLoaded());
    loaded(std::move(reason));
}

namespace lumi {

void keepFolderInBrowserStorage(const std::string& folder, StorageLoaded loaded) {
    // Stored first, because a missing IndexedDB or a failed mount reports back before mountAndLoad
    // returns, and calling an empty std::function throws.
    whenLoaded() = std::move(loaded);
    mountAndLoad(folder.c_str());
}

}  // namespace lumi
