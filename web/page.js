// What the page knows and the game cannot see, handed to the game once its first frame is up:
//  - the tab out of sight: the game pauses, saves and holds its sound (a hidden tab gets no
//    animation frames, so it is told at once), and the page's AudioContext is suspended;
//  - a phone held upright: the page covers the game with "rotate your phone" and the game
//    pauses under it; turned back, the match waits on its pause panel;
//  - the first tap on a touch screen asks for full screen (and landscape, where the browser
//    allows a page to lock it);
//  - the music, fetched only after the first frame so it never holds the game's start;
//  - the pixel ratio the canvas is drawn at: the screen's, capped at Module.arenaMaxPixelRatio
//    (2), or at ?dpr=N from the page's address.
(function () {
  var query = new URLSearchParams(location.search);
  var askedRatio = Number(query.get("dpr"));
  var running = false;
  var covered = false;

  Module.arenaPixelRatio = function () {
    var cap = askedRatio > 0 ? askedRatio : Module.arenaMaxPixelRatio || 2;
    return Math.min((typeof devicePixelRatio == "number" && devicePixelRatio) || 1, cap);
  };

  function tell(name, value) {
    if (running && !Module.arenaTabStopped) Module.ccall(name, null, ["number"], [value]);
  }

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  function visibility(e) {
    // Leaving the page (or a browser that drops it into its back-forward cache) counts too.
    var hidden = document.visibilityState === "hidden" || (e && e.type === "pagehide");
    tell("arena_page_hidden", hidden ? 1 : 0);
    var ctx = audioContext();
    if (!ctx || Module.arenaTabStopped) return;
    (hidden ? ctx.suspend() : ctx.resume()).catch(function () {});
  }
  document.addEventListener("visibilitychange", visibility);
  window.addEventListener("pagehide", visibility);
  window.addEventListener("pageshow", visibility);

  // Upright on a touch screen; a narrow desktop window is left alone.
  function upright() {
    var touch = navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches;
    return touch && innerHeight > innerWidth;
  }
  function orientation() {
    var now = upright();
    var box = document.getElementById("arena-rotate");
    if (box) box.classList.toggle("shown", now && !Module.arenaTabStopped);
    if (now === covered || !running) return;
    covered = now;
    tell("arena_page_covered", now ? 1 : 0);
  }
  window.addEventListener("resize", orientation);
  window.addEventListener("orientationchange", orientation);
  if (screen.orientation) screen.orientation.addEventListener("change", orientation);
  orientation();

  function fullScreen() {
    var root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    if (matchMedia("(display-mode: fullscreen)").matches) return; // opened from the home screen
    root.requestFullscreen({ navigationUI: "hide" })
      .then(function () {
        if (screen.orientation && screen.orientation.lock)
          return screen.orientation.lock("landscape").catch(function () {});
      })
      .catch(function () {}); // not allowed here: the page plays as it is
  }
  window.addEventListener("touchend", function first() {
    window.removeEventListener("touchend", first, true);
    fullScreen();
  }, true);

  // The music files by name: copied into music/ beside the page by the build.
  var kLateMusic = ["MusicHome.ogg", "MusicPlay.ogg"];
  function fetchMusic() {
    kLateMusic.forEach(function (name) {
      fetch("music/" + name)
        .then(function (r) { return r.ok ? r.arrayBuffer() : Promise.reject(new Error("HTTP " + r.status)); })
        .then(function (bytes) {
          if (Module.arenaTabStopped) return;
          FS.writeFile("/assets/Sounds/" + name, new Uint8Array(bytes));
          Module.ccall("arena_music_arrived", null, [], []);
          Module.arenaMusicArrived = (Module.arenaMusicArrived || 0) + 1;
        })
        .catch(function (e) { console.warn("arena: no music " + name + "; the game plays without it", e); });
    });
  }

  Module.arenaPageStarted = function () {
    running = true;
    if (document.visibilityState === "hidden") visibility();
    covered = false;
    orientation();
    fetchMusic();
  };
})();
