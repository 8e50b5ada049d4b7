// Before main: the browser's storage becomes the game's data folder, loaded into memory
// first so the settings store reads the saved name and skin like a file.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("arena-storage");
  FS.syncfs(true, function (err) {
    if (err) console.warn("arena: the browser's storage could not be read; starting afresh", err);
    removeRunDependency("arena-storage");
  });
});

// The preloaded font holds the common characters only: the first text with a rarer one has
// the game ask for the whole font, fetched beside the page once and handed over as a file.
Module.arenaFetchFont = function (url, file) {
  fetch(url)
    .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error("HTTP " + r.status))))
    .then((bytes) => {
      FS.writeFile(file, new Uint8Array(bytes));
      Module.ccall("arena_font_arrived", null, [], []);
      Module.arenaFontArrived = true;
    })
    .catch((e) => console.warn("arena: the whole font could not be fetched; rare characters stay boxes", e));
};
