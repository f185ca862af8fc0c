/*
 * Browser versions of the share, review, analytics and login plugins, of which sharing does the
 * real work. nativeShare resolves the picture's path and passes the request to a script, which
 * tries the share sheet, then a download of the picture, then copying text and link to the
 * clipboard. The result of copying comes back through lumidrift_link_copied as a notice in the
 * game. The other plugins write to the log, and rate also posts a notice.
 */
#include "backends/web/WebPlugins.h"

#include <emscripten.h>

#include <optional>
#include <string>

#include "platform/plugins/Notices.h"
#include "platform/services/Log.h"

namespace lumi {

namespace {

// A share sheet the player closes is not a failure; one that refuses the
// request falls back to the download.
EM_JS(void, shareInBrowser,
      (const char* text, const char* title, const char* link, const char* picture), {
          const request = {
              text : UTF8ToString(text),
              title : UTF8ToString(title),
              url : UTF8ToString(link)
          };
          const path = UTF8ToString(picture);
          const done = {text : request.text, title : request.title, url : request.url, way : ""};
          Module.lumidriftLastShare = done;
          let file = null;
          if (path) {
              try {
                  // FS.stat throws for a path that does not exist; the catch turns that into a
                  // warning, and the share goes on without the picture.
                  if (FS.isFile(FS.stat(path).mode)) {
                      file = new File([FS.readFile(path)], "screenshot.png", {type : "image/png"});
                      request.files = [file];
                  }
              } catch (error) {
                  console.warn("lumidrift: share: picture " + path + " not read (" + error +
                               "), shared without it");
              }
          }
          const download = function() {
              // Both places that call download check file first, since an object URL needs a real
              // file behind it.
              const address = URL.createObjectURL(file);
              const anchor = document.createElement("a");
              anchor.href = address;
              anchor.download = "screenshot.png";
              document.body.appendChild(anchor);
              anchor.click();
              anchor.remove();
              // The address has to outlive the click, because the browser may fetch the file after
              // click() returns; it is released 60000 ms, one minute, later.
              setTimeout(
                  function() { URL.revokeObjectURL(address); }, 60000);
              done.way = "download";
          };
          if (navigator.share && (!navigator.canShare || navigator.canShare(request))) {
              // done is the same object as Module.lumidriftLastShare, so the way set here can be
              // read there; a refused sheet later changes it to "download".
              done.way = "share sheet";
              navigator.share(request).catch(function(error) {
                  if (error.name != "AbortError" && file) {
                      download();
                  }
              });
          } else if (file) {
              download();
          } else if (navigator.clipboard) {
              // The promise settles after this function has returned, so the outcome goes through
              // an exported C function, which extern "C" and EMSCRIPTEN_KEEPALIVE keep reachable
              // by name.
              done.way = "clipboard";
              navigator.clipboard.writeText(request.text + " " + request.url)
                  .then(function() { Module._lumidrift_link_copied(1); })
                  .catch(function() { Module._lumidrift_link_copied(0); });
          } else {
              Module._lumidrift_link_copied(0);
          }
      });

}  // namespace

// The page's answer to a share that went to the clipboard, told in the game.
extern "C" EMSCRIPTEN_KEEPALIVE void lumidrift_link_copied(int copied) {
    Notices::post(copied != 0 ? "The link is copied: paste it to share"
                              : "This browser can neither share nor copy the link");
}

bool WebShare::savingNeedsPermission() const {
    return false;
}

void WebShare::init() {
    log("share: ready (browser)");
}

void WebShare::nativeShare(const ShareRequest& request) {
    std::string picture;
    // Without an image, picture stays empty and the script looks for no file.
    if (!request.image.empty()) {
        picture = writablePath_(request.image).value_or("");
    }
    log("share: \"%s\"", request.text.c_str());
    // The script copies the strings with UTF8ToString before it returns, so these pointers need to
    // live only for the call, even though sharing continues afterwards.
    shareInBrowser(request.text.c_str(), request.title.c_str(), request.link.c_str(),
                   picture.c_str());
}

void WebStoreReview::init() {
    log("store review: not available in the browser, which has no app store");
}

void WebStoreReview::rate() {
    log("store review: the player asked to rate the game, but the browser has no app store");
    Notices::post("Rating Lumidrift needs its app store, which a browser does not have");
}

void WebAnalytics::init() {
    log("analytics: screens are written on the console (browser)");
}

void WebAnalytics::logScreen(const std::string& name) {
    log("analytics: screen \"%s\"", name.c_str());
}

void WebSocialLogin::init() {
    log("social login: not available in the browser, which has no accounts");
}

}  // namespace lumi
