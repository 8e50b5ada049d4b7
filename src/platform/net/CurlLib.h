#pragma once
// libcurl as the game calls it. On the desktop it is opened the first time the game asks the
// network something: linked in, it and the libraries it brings (TLS, Kerberos, LDAP, SSH)
// cost every launch several milliseconds before main, and most runs never touch the
// network. Elsewhere (the phone) the linked library is called directly.
#include <curl/curl.h>

namespace arena::net {

struct CurlLib {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_url) url;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_set) url_set;
  decltype(&curl_free) free;
};

/// libcurl's calls, or null when it cannot be opened (one log line says why); thread-safe.
const CurlLib* Curl();

}  // namespace arena::net
