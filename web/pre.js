// One tab at a time. The game's storage is a copy in memory written back whole to IndexedDB
// after every save, so two tabs playing at once would each overwrite the other's progress.
// The tab holds a Web Lock on the storage for as long as it plays; a second tab shows "Arena
// Brawl is already open in another tab" and touches nothing until the player takes over. The
// first tab, taken over, saves, stops and says so on the other tab's channel, and only then
// does the new tab read the storage. Without Web Locks (a page served over plain http from
// another machine) the tab plays as before.
Module.arenaTab = (function () {
  var kLock = "arena-brawl-storage";
  var kReleaseWaitMs = 2000; // a first tab that never answers (closed meanwhile) is not waited for
  var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("arena-brawl") : null;
  var tab = { holding: false, waiting: false, stopped: false, whenHeld: [] };

  function cover(text) {
    var box = document.getElementById("arena-tab");
    var loading = document.getElementById("loading");
    if (!box) return;
    if (text) document.getElementById("arena-tab-text").textContent = text;
    box.classList.toggle("shown", !!text);
    if (loading && !Module.arenaShown) loading.classList.toggle("shown", !text);
  }

  function held() {
    tab.holding = true;
    tab.waiting = false;
    cover("");
    var ready = tab.whenHeld;
    tab.whenHeld = [];
    ready.forEach(function (f) { f(); });
  }

  // A stolen lock: the other tab plays now. Save, stop, then tell it the storage is its own.
  function stopped() {
    tab.holding = false;
    tab.stopped = true;
    Module.arenaTabStopped = true;
    cover(arenaPageText.text("PageNowInOtherTab", "Arena Brawl is now playing in another tab"));
    if (Module.calledRun) Module.ccall("arena_stop", null, [], []);
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx) ctx.suspend().catch(function () {});
    var started = Date.now();
    (function release() {
      var s = Module.arenaStorage;
      if (s && (s.busy || s.again) && Date.now() - started < kReleaseWaitMs) return setTimeout(release, 20);
      if (channel) channel.postMessage({ released: true });
    })();
  }

  function hold(options) {
    return navigator.locks.request(kLock, options, function (lock) {
      if (!lock) {
        tab.waiting = true;
        cover(arenaPageText.text("PageOtherTab", "Arena Brawl is already open in another tab"));
        return;
      }
      var ready = options.steal ? releasedByOther() : Promise.resolve();
      ready.then(held);
      return new Promise(function () {}); // held for the life of the page
    }).catch(function (e) {
      if (e && e.name === "AbortError") stopped();
      else console.warn("arena: the tab lock failed; playing without it", e), held();
    });
  }

  function releasedByOther() {
    return new Promise(function (done) {
      var timer = setTimeout(done, kReleaseWaitMs);
      if (!channel) return;
      channel.onmessage = function (e) {
        if (e.data && e.data.released) {
          clearTimeout(timer);
          done();
        }
      };
    });
  }

  function takeOver() {
    if (tab.stopped) {
      // This tab's game has stopped for good: a fresh page takes the game back.
      sessionStorage.setItem("arena-take-over", "1");
      location.reload();
      return;
    }
    cover("");
    hold({ steal: true });
  }

  // The page's markup comes before this script, so the button is there already.
  document.getElementById("arena-tab-take").addEventListener("click", takeOver);

  if (!navigator.locks) {
    console.warn("arena: no Web Locks here; another tab of the game could overwrite this one's progress");
    held();
  } else if (sessionStorage.getItem("arena-take-over")) {
    sessionStorage.removeItem("arena-take-over");
    hold({ steal: true });
  } else {
    hold({ ifAvailable: true });
  }

  return {
    // Runs `f` once this tab holds the storage (at once if it does already).
    whenHeld: function (f) {
      if (tab.holding) f();
      else tab.whenHeld.push(f);
    },
    state: tab,
  };
})();

// Before main: the browser's storage becomes the game's data folder, loaded into memory
// first so the settings store reads the saved name and skin like a file, once this tab holds
// the storage.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("arena-storage");
  Module.arenaTab.whenHeld(function () {
    FS.syncfs(true, function (err) {
      if (err) console.warn("arena: the browser's storage could not be read; starting afresh", err);
      removeRunDependency("arena-storage");
    });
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
