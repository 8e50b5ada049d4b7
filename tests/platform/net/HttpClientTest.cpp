// The HTTP client against a closed port and a tiny local server, driven only through Poll.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

namespace arena {
namespace {

struct Result {
  int code = -1;
  long status = -1;
  std::string body;
};

// Polls like a game loop (1 ms frames) until `r` is set or the deadline passes.
bool PollUntil(HttpClient& http, const std::optional<Result>& r, int deadlineMs = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  while (!r && std::chrono::steady_clock::now() < end) {
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return r.has_value();
}

HttpClient::Done Into(std::optional<Result>& r) {
  return [&r](int code, long status, std::string body) { r = Result{code, status, body}; };
}

// A listening socket on 127.0.0.1 that answers each connection with `reply` (or, when empty,
// holds it open without a word until stopped).
class LocalServer {
 public:
  explicit LocalServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    listen(fd_, 4);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::string Url(const char* path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve() {
    pollfd p{fd_, POLLIN, 0};
    while (!stop_ && poll(&p, 1, 20) >= 0) {
      if (!(p.revents & POLLIN)) continue;
      int c = accept(fd_, nullptr, nullptr);
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      if (reply_.empty()) {
        while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      } else {
        (void)!send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
      }
      close(c);
    }
  }
  std::string reply_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::string Reply(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) +
         " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
         body;
}

TEST(HttpClient, ClosedPortGivesConnectionRefusedThroughPoll) {
  int port;
  {
    LocalServer s(Reply(200, ""));  // grab a free port, then let it close
    port = std::stoi(s.Url().substr(17));
  }
  HttpClient http;
  std::optional<Result> r;
  RequestId id = http.Get("http://127.0.0.1:" + std::to_string(port) + "/news", Into(r));
  EXPECT_NE(id, 0u);
  EXPECT_FALSE(r);  // never answered inside Get
  ASSERT_TRUE(PollUntil(http, r));
  EXPECT_EQ(r->code, 7);
  EXPECT_EQ(r->status, 0);
  EXPECT_EQ(http.Pending(), 0u);
}

TEST(HttpClient, LocalServerAnswers) {
  struct Case {
    std::string reply;
    HttpClient::Options options;
    int code;
    long status;
    std::string body;
  } cases[] = {
      {Reply(200, "{\"news\":1}"), {}, 0, 200, "{\"news\":1}"},
      {Reply(404, "gone"), {}, 0, 404, "gone"},
      {Reply(200, std::string(5000, 'x')), {10000, 1000}, 23, 200, ""},  // body over the cap
      {"", {200, 1u << 20}, 28, 0, ""},                                  // silent server
  };
  for (const Case& c : cases) {
    LocalServer server(c.reply);
    HttpClient http(c.options);
    std::optional<Result> r;
    ASSERT_NE(http.Get(server.Url("/config.json"), Into(r)), 0u);
    ASSERT_TRUE(PollUntil(http, r)) << c.code;
    EXPECT_EQ(r->code, c.code);
    EXPECT_EQ(r->status, c.status);
    EXPECT_EQ(r->body, c.body);
  }
}

TEST(HttpClient, NonWebAddressesAreRefused) {
  const char* bad[] = {
      "file:///etc/passwd",   "ftp://example.com/x", "javascript:alert(1)", "", "http://",
      "  http://example.com", "gopher://h"};
  HttpClient http;
  for (const char* url : bad) {
    std::optional<Result> r;
    Log::Clear();
    EXPECT_EQ(http.Get(url, Into(r)), 0u) << url;
    EXPECT_FALSE(r);  // delivered on the next Poll, never re-entrantly from Get
    http.Poll();
    ASSERT_TRUE(r) << url;
    EXPECT_EQ(r->code, 1);  // CURLE_UNSUPPORTED_PROTOCOL
    EXPECT_FALSE(OpenUrl(url));
    EXPECT_EQ(Log::Lines().size(), 2u) << url;  // one for Get, one for OpenUrl
  }
  EXPECT_TRUE(HttpClient::IsWebUrl("HTTPS://example.com/a"));
  EXPECT_TRUE(HttpClient::IsWebUrl("http://127.0.0.1:80"));
}

// What the host may name as the privacy address: refused whole, never encoded into
// something else. The first rows fooled a check that folded case by setting bit 0x20
// (0x1A became ':' and 0x0F '/').
TEST(HttpClient, AddressesAreReadByARealParser) {
  struct Case {
    std::string url;
    bool web;
  };
  const Case cases[] = {
      {std::string("http\x1a\x0f\x0f") + "evil.example", false},
      {std::string("https\x1a//evil.example"), false},
      {std::string("http://evil.example") + '\0' + ".good.example", false},
      {"http://a.example/\tx", false},
      {"http://a.example/\x7f", false},
      {"http://a.example/a b", false},
      {"http://a.example/\"onload", false},
      {"http://a.example/'x'", false},
      {"http://a.example/<script>", false},
      {"http://a.example\\@evil.example", false},
      {"http:/a.example", false},
      {"http:///a.example", false},
      {"https://", false},
      {"httpx://a.example", false},
      {"ftp://a.example", false},
      {"https://a.example/privacy?x=1#top", true},
      {"http://[::1]:8080/p", true},
      {"https://a.example/%E9%9A%90%E7%A7%81", true},
      {"HTTP://A.EXAMPLE", true},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpClient::IsWebUrl(c.url), c.web) << c.url;
}

TEST(HttpClient, CancelAndDestroyDropPendingRequestsSilently) {
  LocalServer server("");  // never answers
  int calls = 0;
  auto count = [&calls](int, long, std::string) { ++calls; };
  {
    HttpClient http;
    RequestId a = http.Get(server.Url("/a"), count);
    http.Get(server.Url("/b"), count);
    http.Poll();
    EXPECT_EQ(http.Pending(), 2u);
    EXPECT_TRUE(http.Cancel(a));
    EXPECT_FALSE(http.Cancel(a));
    EXPECT_EQ(http.Pending(), 1u);
    http.Poll();
  }
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace arena
