// A phone's browser vibrates through navigator.vibrate; a desktop browser lacks it or
// ignores it, and a page that was never touched may be refused: both are fine.
#include <emscripten.h>

#include "platform/ui/Feedback.h"

namespace arena {

void VibrateDevice(float seconds) {
  const int ms = static_cast<int>(seconds * 1000.f + 0.5f);
  if (ms <= 0) return;
  EM_ASM(
      {
        try {
          if (navigator.vibrate) navigator.vibrate($0);
        } catch (e) {
        }
      },
      ms);
}

}  // namespace arena
