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
