// HTTP in a web page: the browser's own fetch (libcurl has no sockets to work with there).
// Answers arrive between frames, from the browser's event loop; they wait in the client until
// the next Poll, so the game sees them at the same point of its frame as on the desktop.
// Result codes follow the desktop's: 0 an answer came (any HTTP status), 7 nothing came back
// (refused, offline, or blocked by the browser's cross-origin rules), 28 timed out, 23 body
// too big, 1 scheme refused.
#include <emscripten/fetch.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

namespace arena {
namespace {

constexpr int kOk = 0;
constexpr int kRefusedScheme = 1;
constexpr int kNoAnswer = 7;
constexpr int kTooBig = 23;
constexpr int kTimedOut = 28;

}  // namespace

struct HttpClient::Request {
  RequestId id = 0;
  HttpClient* owner = nullptr;
  emscripten_fetch_t* fetch = nullptr;
  std::size_t maxBody = 0;
  bool closing = false;  // closed by us: the abort it causes is no answer for the game
  Done done;

  static void OnSuccess(emscripten_fetch_t* f) { Finish(f, false); }
  static void OnError(emscripten_fetch_t* f) { Finish(f, true); }

  static void Finish(emscripten_fetch_t* f, bool failed) {
    auto* r = static_cast<Request*>(f->userData);
    if (!r || r->closing) return;
    HttpClient* c = r->owner;
    long status = f->status;
    int code = kOk;
    std::string body;
    if (failed && status == 0) {
      code = std::strstr(f->statusText, "imeout") ? kTimedOut : kNoAnswer;
    } else if (static_cast<std::size_t>(f->numBytes) > r->maxBody) {
      code = kTooBig;
    } else if (f->data && f->numBytes > 0) {
      body.assign(f->data, static_cast<std::size_t>(f->numBytes));
    }
    if (code == kNoAnswer || code == kTimedOut) status = 0;
    c->finished_.push_back({code, status, std::move(body), std::move(r->done)});
    r->closing = true;
    emscripten_fetch_close(f);
    c->requests_.erase(r->id);  // frees r: nothing of it is used after this
  }
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : options_(options) {}

HttpClient::~HttpClient() {
  for (auto& [id, r] : requests_) {
    r->closing = true;
    emscripten_fetch_close(r->fetch);
  }
  requests_.clear();
}

RequestId HttpClient::Get(std::string url, Done done) {
  if (!IsWebUrl(url)) {
    Log::Warn("Http: refused non-web address: " + url);
    refused_.emplace_back(0, std::move(done));
    return 0;
  }
  auto r = std::make_unique<Request>();
  r->id = nextId_++;
  r->owner = this;
  r->maxBody = options_.maxBodyBytes;
  r->done = std::move(done);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(options_.timeoutMs);
  attr.onsuccess = &Request::OnSuccess;
  attr.onerror = &Request::OnError;
  attr.userData = r.get();
  Request* raw = r.get();
  RequestId id = r->id;
  requests_.emplace(id, std::move(r));
  // The browser may answer at once (a refused address): the request is registered first.
  emscripten_fetch_t* f = emscripten_fetch(&attr, url.c_str());
  auto it = requests_.find(id);
  if (it != requests_.end() && it->second.get() == raw) raw->fetch = f;
  return id;
}

void HttpClient::Poll() {
  std::vector<Finished> ready;
  for (auto& [id, done] : refused_) ready.push_back({kRefusedScheme, 0, {}, std::move(done)});
  refused_.clear();
  for (Finished& f : finished_) ready.push_back(std::move(f));
  finished_.clear();
  // Callbacks last: they may start new requests or cancel others safely.
  for (Finished& f : ready)
    if (f.done) f.done(f.code, f.status, std::move(f.body));
}

bool HttpClient::Cancel(RequestId id) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return false;
  it->second->closing = true;
  emscripten_fetch_close(it->second->fetch);
  requests_.erase(it);
  return true;
}

}  // namespace arena
