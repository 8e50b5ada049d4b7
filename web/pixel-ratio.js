// The canvas's backing is the page's size in CSS pixels times this ratio: the screen's own,
// capped by the page (Module.arenaPixelRatio, web/page.js). A phone at 3 draws at 2 by
// default: nine pixels for every CSS pixel cost a frame rate for little that the eye sees.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    if (Module["arenaPixelRatio"]) return Module["arenaPixelRatio"]();
    return (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
  },
});
