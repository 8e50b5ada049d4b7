// A desktop has no vibrator of its own; its pads rumble through the window loop. The browser
// build vibrates the phone (platform/web).
#include "platform/ui/Feedback.h"

namespace arena {

void VibrateDevice(float) {}

}  // namespace arena
