// The page's side of the game: the query becomes the program's options, and
// tests read the scene graph back through lumidriftDump().
"use strict";

function lumidriftShowError(message) {
  const error = document.getElementById("error");
  error.textContent = "lumidrift: " + message;
  error.hidden = false;
  document.getElementById("canvas").hidden = true;
}

// A line for the player about what the page could not do as a phone would,
// shown over the game for a few seconds.
function lumidriftNotice(message) {
  const notice = document.getElementById("notice");
  notice.textContent = message;
  notice.hidden = false;
  clearTimeout(lumidriftNotice.timer);
  lumidriftNotice.timer = setTimeout(() => { notice.hidden = true; }, 4000);
}

function lumidriftDump() {
  return Module.UTF8ToString(Module._lumidrift_dump());
}

var Module = {
  canvas: document.getElementById("canvas"),
  arguments: (() => {
    const query = new URLSearchParams(window.location.search);
    const options = [];
    for (const name of ["today", "start-level", "seed"]) {
      if (query.has(name)) {
        options.push("--" + name, query.get(name));
      }
    }
    return options;
  })(),
};
