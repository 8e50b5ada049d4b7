// Box2D times every step, every island and every sub-step of its solver for b2Profile, and on
// this desktop each b2Timer call reads the system clock: a sixth of a headless match's
// frame went there, for figures the game never reads. Debian's shared libbox2d calls its
// timer through the PLT, so these definitions in our executable take its place (the
// executable's symbols come first in the dynamic lookup) and every profile field reads 0.
// Nothing else in Box2D looks at the timer, so steps do exactly what they did.
//
// Only for the desktop's shared libbox2d: the browser and the phone link their own static
// Box2D, where a second definition would clash. CMakeLists.txt names a symbol from here at
// link time, since nothing in the game calls it and a static library's object is otherwise
// left out.
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)

#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.f; }

#endif
