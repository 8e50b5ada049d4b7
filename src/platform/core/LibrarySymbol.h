// A function of a library opened at run time (dlopen), found by its name.
#pragma once

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <dlfcn.h>

namespace arena {

/// Sets `out` to the function `name` of `lib`; false when the library has no such function.
template <class F>
bool FindSymbol(void* lib, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  return out != nullptr;
}

}  // namespace arena
#endif
