#include "platform/net/CurlLib.h"

#include <mutex>
#include <string>

#if defined(ARENA_CURL_AT_RUN_TIME)
#include <dlfcn.h>

#include "platform/core/LibrarySymbol.h"
#endif

#include "platform/core/Log.h"

namespace arena::net {
namespace {

#if defined(ARENA_CURL_AT_RUN_TIME)
bool Open(CurlLib& c) {
  // Kept open for the rest of the run: transfers and parsed addresses may outlive any owner.
  void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    Log::Warn(std::string("Http: no libcurl, no network: ") + (why ? why : "?"));
    return false;
  }
  const bool ok =
      FindSymbol(lib, "curl_global_init", c.global_init) &&
      FindSymbol(lib, "curl_easy_init", c.easy_init) &&
      FindSymbol(lib, "curl_easy_cleanup", c.easy_cleanup) &&
      FindSymbol(lib, "curl_easy_setopt", c.easy_setopt) &&
      FindSymbol(lib, "curl_easy_getinfo", c.easy_getinfo) &&
      FindSymbol(lib, "curl_multi_init", c.multi_init) &&
      FindSymbol(lib, "curl_multi_cleanup", c.multi_cleanup) &&
      FindSymbol(lib, "curl_multi_add_handle", c.multi_add_handle) &&
      FindSymbol(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
      FindSymbol(lib, "curl_multi_perform", c.multi_perform) &&
      FindSymbol(lib, "curl_multi_info_read", c.multi_info_read) &&
      FindSymbol(lib, "curl_url", c.url) && FindSymbol(lib, "curl_url_cleanup", c.url_cleanup) &&
      FindSymbol(lib, "curl_url_get", c.url_get) && FindSymbol(lib, "curl_url_set", c.url_set) &&
      FindSymbol(lib, "curl_free", c.free);
  if (!ok) Log::Warn("Http: libcurl.so.4 lacks a call the game needs; no network");
  return ok;
}
#else
bool Open(CurlLib& c) {
  c = {
      &curl_global_init,         &curl_easy_init,     &curl_easy_cleanup,    &curl_easy_setopt,
      &curl_easy_getinfo,        &curl_multi_init,    &curl_multi_cleanup,   &curl_multi_add_handle,
      &curl_multi_remove_handle, &curl_multi_perform, &curl_multi_info_read, &curl_url,
      &curl_url_cleanup,         &curl_url_get,       &curl_url_set,         &curl_free};
  return true;
}
#endif

}  // namespace

const CurlLib* Curl() {
  static CurlLib lib{};
  static bool ok = false;
  static std::once_flag once;
  std::call_once(once, [] {
    ok = Open(lib);
    if (ok) lib.global_init(CURL_GLOBAL_DEFAULT);
  });
  return ok ? &lib : nullptr;
}

}  // namespace arena::net
