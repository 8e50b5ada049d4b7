// The browser's storage: the data folder is an IndexedDB file system (mounted and loaded by
// the page before main runs), copied back to IndexedDB after every save so a reload keeps it.
#include <emscripten.h>

#include "platform/core/Storage.h"

namespace arena {

void KeepSavedFolder(const std::filesystem::path&) {
  // One copy at a time: a save during a copy marks the store dirty and copies once more.
  EM_ASM({
    var s = Module.arenaStorage || (Module.arenaStorage = {busy : false, again : false});
    function copy() {
      s.busy = true;
      FS.syncfs(
          false, function(err) {
            if (err) console.warn("arena: saving to the browser's storage failed", err);
            s.busy = false;
            if (s.again) {
              s.again = false;
              copy();
            } else if (Module.onArenaSaved) {
              Module.onArenaSaved();
            }
          });
    }
    if (s.busy)
      s.again = true;
    else
      copy();
  });
}

}  // namespace arena
