#pragma once
// Small HTTP GETs (news, remote config, leaderboards) over the libcurl multi interface, polled
// once per frame so the game never waits on the network, plus opening a web address in the
// device's browser. Only http and https are ever spoken or opened.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace arena {

using RequestId = std::uint64_t;  ///< 0 means the request was refused

class HttpClient {
 public:
  /// curlCode is a CURLcode (0 ok, 7 connection refused, 28 timed out, 23 body too big,
  /// 1 scheme refused); httpStatus is 0 when no response arrived.
  using Done = std::function<void(int curlCode, long httpStatus, std::string body)>;

  struct Options {
    long timeoutMs = 10000;               ///< whole request, connect included
    std::size_t maxBodyBytes = 1u << 20;  ///< larger bodies abort the request (code 23)
  };

  HttpClient();
  explicit HttpClient(Options options);
  /// Aborts pending requests without calling their callbacks.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET; `done` runs later inside Poll, on the polling thread. A URL that is not
  /// http(s) is refused: returns 0, logs once, and `done` gets code 1 on the next Poll.
  RequestId Get(std::string url, Done done);
  /// Advances transfers without blocking and runs callbacks of finished ones; once a frame.
  void Poll();
  /// Drops a pending request; its callback will not run. False if it was not pending.
  bool Cancel(RequestId id);
  /// Requests started and not yet delivered.
  std::size_t Pending() const { return requests_.size() + refused_.size(); }

  /// True for "http://HOST..." and "https://HOST..." (the scheme in any letter case) as a
  /// real URL parser reads them, with no control character, space, quote or other character
  /// a URL never holds raw anywhere in the text: such an address is refused, not encoded.
  static bool IsWebUrl(std::string_view url);

 private:
  struct Request;
  struct Finished {
    int code;
    long status;
    std::string body;
    Done done;
  };

  Options options_;
  void* multi_ = nullptr;  // CURLM*, kept out of this header
  RequestId nextId_ = 1;
  std::unordered_map<RequestId, std::unique_ptr<Request>> requests_;
  std::vector<std::pair<RequestId, Done>> refused_;
  std::vector<Finished> finished_;  // reused by Poll
};

/// Opens an http(s) address with the device's default handler (browser). Other schemes
/// (file:, javascript:, intents) are refused with a log line. False when refused or failed.
bool OpenUrl(const std::string& url);

}  // namespace arena
