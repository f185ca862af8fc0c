// The page's side of the game: the query becomes the program's options, and
// tests read the scene graph back through lumidriftDump().
"use strict";

function lumidriftShowError(message) {
  const error = document.getElementById("error");
  error.textContent = "lumidrift: " + message;
  error.hidden = false;
  document.getElementById("canvas").hidden = true;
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
