#include "platform/net/HttpClient.h"

#include "platform/core/Log.h"
#include "platform/net/CurlLib.h"

namespace arena {

struct HttpClient::Request {
  RequestId id = 0;
  CURL* easy = nullptr;
  std::string url;
  std::string body;
  std::size_t maxBody = 0;
  Done done;
};

namespace {

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : options_(options) {
  if (const net::CurlLib* curl = net::Curl()) multi_ = curl->multi_init();
}

HttpClient::~HttpClient() {
  for (auto& [id, r] : requests_) {
    net::Curl()->multi_remove_handle(Multi(multi_), r->easy);
    net::Curl()->easy_cleanup(r->easy);
  }
  requests_.clear();
  if (multi_) net::Curl()->multi_cleanup(Multi(multi_));
}

RequestId HttpClient::Get(std::string url, Done done) {
  if (!IsWebUrl(url)) {
    Log::Warn("Http: refused non-web address: " + url);
    refused_.emplace_back(0, std::move(done));
    return 0;
  }
  auto r = std::make_unique<Request>();
  r->id = nextId_++;
  r->url = std::move(url);
  r->maxBody = options_.maxBodyBytes;
  r->done = std::move(done);
  r->easy = multi_ ? net::Curl()->easy_init() : nullptr;
  if (!r->easy || !multi_) {
    Log::Error("Http: libcurl would not start a request");
    if (r->easy) net::Curl()->easy_cleanup(r->easy);
    refused_.emplace_back(0, std::move(r->done));
    return 0;
  }
  CURL* e = r->easy;
  net::Curl()->easy_setopt(e, CURLOPT_URL, r->url.c_str());
  net::Curl()->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  net::Curl()->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  net::Curl()->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  net::Curl()->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  net::Curl()->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from the resolver in a game loop
  net::Curl()->easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
  net::Curl()->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.timeoutMs);
  net::Curl()->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // any encoding curl can decode
  net::Curl()->easy_setopt(e, CURLOPT_USERAGENT, "ArenaBrawl/1");
  net::Curl()->easy_setopt(e, CURLOPT_PRIVATE, r.get());
  net::Curl()->easy_setopt(e, CURLOPT_WRITEDATA, r.get());
  net::Curl()->easy_setopt(
      e, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* req = static_cast<Request*>(user);
        size_t n = size * count;
        if (req->body.size() + n > req->maxBody) return 0;  // aborts: code 23
        req->body.append(data, n);
        return n;
      });
  net::Curl()->multi_add_handle(Multi(multi_), e);
  RequestId id = r->id;
  requests_.emplace(id, std::move(r));
  return id;
}

void HttpClient::Poll() {
  finished_.clear();
  for (auto& [id, done] : refused_)
    finished_.push_back({CURLE_UNSUPPORTED_PROTOCOL, 0, {}, std::move(done)});
  refused_.clear();

  if (!requests_.empty()) {
    int running = 0;
    net::Curl()->multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = net::Curl()->multi_info_read(Multi(multi_), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Request* r = nullptr;
      net::Curl()->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
      long status = 0;
      net::Curl()->easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
      int code = static_cast<int>(msg->data.result);
      if (code != CURLE_OK) r->body.clear();  // a partial body is not worth trusting
      finished_.push_back({code, status, std::move(r->body), std::move(r->done)});
      net::Curl()->multi_remove_handle(Multi(multi_), r->easy);
      net::Curl()->easy_cleanup(r->easy);
      requests_.erase(r->id);  // `msg` is not used after its handle is gone
    }
  }
  // Callbacks last: they may start new requests or cancel others safely. Moved out first so
  // a callback that polls again cannot disturb this list.
  std::vector<Finished> ready;
  ready.swap(finished_);
  for (Finished& f : ready)
    if (f.done) f.done(f.code, f.status, std::move(f.body));
  ready.clear();
  if (finished_.empty()) finished_.swap(ready);  // keep the capacity for the next frame
}

bool HttpClient::Cancel(RequestId id) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return false;
  net::Curl()->multi_remove_handle(Multi(multi_), it->second->easy);
  net::Curl()->easy_cleanup(it->second->easy);
  requests_.erase(it);
  return true;
}

}  // namespace arena
