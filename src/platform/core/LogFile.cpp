#include "platform/core/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>

namespace arena::Log {
namespace fs = std::filesystem;

namespace {

/// A flood is cut here: the file keeps only its cap anyway, and the newest lines matter.
constexpr size_t kMaxHeldBytes = 4u << 20;
/// Held this much, the writer is woken before its second is up.
constexpr size_t kWakeBytes = 64u << 10;

std::string Grouped(size_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

bool WriteFd(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void LineFilter::Escape(std::string_view text, std::string& out) {
  static const char* kHex = "0123456789abcdef";
  out.clear();
  size_t plain = 0;  // start of the run of plain bytes not yet copied: runs go in whole
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != 0x7F) continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  out.append(text.data() + plain, text.size() - plain);
}

bool LineFilter::Pass(spdlog::level::level_enum level, std::string_view text, std::string& out,
                      std::string& repeats, spdlog::level::level_enum& repeatsLevel) {
  if (level == lastLevel_ && text == last_) {
    ++repeats_;
    return false;
  }
  if (!TakeRepeats(repeats, repeatsLevel)) repeats.clear();
  last_.assign(text.data(), text.size());
  lastLevel_ = level;
  Escape(text, out);
  return true;
}

bool LineFilter::TakeRepeats(std::string& out, spdlog::level::level_enum& level) {
  if (repeats_ == 0) return false;
  out = "\xE2\x80\xA6 repeated " + Grouped(repeats_) + (repeats_ == 1 ? " time" : " times");
  level = lastLevel_;
  repeats_ = 0;
  return true;
}

LogFileSink::LogFileSink(fs::path path, size_t capBytes)
    : path_(std::move(path)), half_(capBytes / 2) {}

LogFileSink::~LogFileSink() { Close(); }

fs::path LogFileSink::Beside(const char* suffix) const {
  fs::path p = path_;
  p += suffix;
  return p;
}

bool LogFileSink::Open() {
  std::error_code ec;
  // The last run's log is kept whole beside the new one: after a crash it is the story.
  if (fs::exists(path_, ec)) fs::rename(path_, Beside(".prev"), ec);
  fs::remove(Beside(".1"), ec);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) return false;
  pending_.reserve(kWakeBytes * 2);
  writing_.reserve(kWakeBytes * 2);
  try {
    writer_ = std::thread([this] { WriterLoop(); });
  } catch (const std::system_error&) {
    // No threads here (a web page): lines are then written at close only.
  }
  return true;
}

void LogFileSink::Append(spdlog::level::level_enum level, std::string_view text) {
  // Stamped now, as the pattern formatter's message was: a line replayed into a file
  // opened late bears the time it reached the file.
  line_.clear();
  format_.Append(level, spdlog::log_clock::now(), text, line_);
  if (pending_.size() + line_.size() > kMaxHeldBytes) {
    // Keep the newer half, from a line's start.
    const size_t cut = pending_.find('\n', pending_.size() / 2);
    pending_.erase(0, cut == std::string::npos ? pending_.size() : cut + 1);
  }
  pending_.append(line_.data(), line_.size());
}

void LogFileSink::sink_it_(const spdlog::details::log_msg& msg) {
  if (fd_ < 0) return;
  spdlog::level::level_enum repeatsLevel = msg.level;
  if (!filter_.Pass(msg.level, std::string_view(msg.payload.data(), msg.payload.size()), escaped_,
                    repeats_, repeatsLevel))
    return;
  if (!repeats_.empty()) Append(repeatsLevel, repeats_);
  Append(msg.level, escaped_);
  if (msg.level >= spdlog::level::warn || pending_.size() >= kWakeBytes) {
    urgent_ = true;
    wake_.notify_one();
  }
}

void LogFileSink::flush_() {}

void LogFileSink::WriterLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_ || urgent_; });
    urgent_ = false;
    std::string repeats;
    spdlog::level::level_enum level;
    if (filter_.TakeRepeats(repeats, level)) Append(level, repeats);
    if (pending_.empty()) continue;
    std::swap(pending_, writing_);
    // The chunk is ours before the buffer is let go: a crash that takes the buffer then
    // waits for this chunk to be written, rather than writing the newer lines after a gap.
    std::unique_lock<std::mutex> write(writeMutex_);
    lock.unlock();
    WriteOut(writing_);
    write.unlock();
    writing_.clear();
    lock.lock();
  }
}

void LogFileSink::WriteOut(const std::string& chunk) {
  size_t at = 0;
  while (at < chunk.size() && fd_ >= 0) {
    // As many whole lines as fit before the half cap; a file that has some moves aside.
    size_t room = written_ < half_ ? half_ - written_ : 0;
    size_t end = chunk.size();
    if (end - at > room) {
      const size_t last = room > 0 ? chunk.rfind('\n', at + room - 1) : std::string::npos;
      if (last != std::string::npos && last >= at) {
        end = last + 1;
      } else if (written_ > 0) {
        Rotate();
        continue;
      } else {
        end = chunk.find('\n', at);  // one line longer than the half: written whole
        end = end == std::string::npos ? chunk.size() : end + 1;
      }
    }
    if (!WriteFd(fd_, chunk.data() + at, end - at)) return;
    written_ += end - at;
    at = end;
  }
}

void LogFileSink::Rotate() {
  ::close(fd_);
  std::error_code ec;
  fs::rename(path_, Beside(".1"), ec);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  written_ = 0;
}

void LogFileSink::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (writer_.joinable()) writer_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  std::string repeats;
  spdlog::level::level_enum level;
  if (filter_.TakeRepeats(repeats, level)) Append(level, repeats);
  if (fd_ >= 0) {
    std::lock_guard<std::mutex> write(writeMutex_);
    WriteOut(pending_);
    pending_.clear();
    ::close(fd_);
    fd_ = -1;
  }
}

namespace {

/// Whether the thread in this signal handler holds `m` itself (it crashed while logging):
/// waiting for it would hang the crash. Only glibc tells a mutex's owner; elsewhere the
/// answer is "cannot tell" and the wait is kept short.
enum class Holder { ThisThread, Another, Unknown };
Holder HolderOf(std::mutex& m) {
#if defined(__GLIBC__)
  return m.native_handle()->__data.__owner == ::gettid() ? Holder::ThisThread : Holder::Another;
#else
  (void)m;
  return Holder::Unknown;
#endif
}

/// Takes `m` from a signal handler. The writer thread holds either lock for a swap or a
/// write, and a write can stall for seconds while the disk is busy (the kernel holds back
/// writers when much is waiting to be written), so another thread's hold is waited for,
/// up to a limit in case that thread is stuck for good.
bool LockForCrash(std::mutex& m) {
  const timespec pause{0, 2'000'000};
  constexpr int kTriesForAnother = 5000;  // 10 s
  constexpr int kTriesUnknown = 250;      // 0.5 s: the holder may be this very thread
  for (int tries = 0;; ++tries) {
    if (m.try_lock()) return true;
    const Holder holder = HolderOf(m);
    if (holder == Holder::ThisThread) return false;
    if (tries >= (holder == Holder::Another ? kTriesForAnother : kTriesUnknown)) return false;
    ::nanosleep(&pause, nullptr);
  }
}

}  // namespace

void LogFileSink::WriteOnCrash(int signal) {
  if (!LockForCrash(mutex_)) return;
  if (fd_ >= 0 && LockForCrash(writeMutex_)) {
    WriteFd(fd_, pending_.data(), pending_.size());
    pending_.clear();  // (no allocation) the writer may run on until the end: not twice
    // Plain bytes: nothing that may allocate or lock runs in a signal handler.
    char note[48] = "[critical] the game stopped on signal ";
    size_t n = std::strlen(note);
    if (signal >= 10) note[n++] = static_cast<char>('0' + signal / 10 % 10);
    note[n++] = static_cast<char>('0' + signal % 10);
    note[n++] = '\n';
    WriteFd(fd_, note, n);
    ::fsync(fd_);
    writeMutex_.unlock();
  }
  mutex_.unlock();
}

#ifndef __EMSCRIPTEN__  // a web page has no signals to catch
namespace {

std::atomic<LogFileSink*> gCrashSink{nullptr};
constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction gPrevious[sizeof kFatal / sizeof kFatal[0]];

void OnFatal(int signal) {
  if (LogFileSink* sink = gCrashSink.exchange(nullptr)) sink->WriteOnCrash(signal);
  // Whoever handled it before (the default, or a sanitizer's report) goes on from here.
  for (size_t i = 0; i < sizeof kFatal / sizeof kFatal[0]; ++i)
    if (kFatal[i] == signal) ::sigaction(signal, &gPrevious[i], nullptr);
  ::raise(signal);
}

}  // namespace

void WatchFatalSignals(LogFileSink* sink) {
  static bool installed = [] {
    // Its own stack: a stack overflow (the usual way deep data crashes) leaves none.
    // (A sanitizer may have given the thread one already: that one stays.)
    static char altStack[64 * 1024];
    stack_t old{};
    if (::sigaltstack(nullptr, &old) == 0 && (old.ss_flags & SS_DISABLE)) {
      stack_t ss{};
      ss.ss_sp = altStack;
      ss.ss_size = sizeof altStack;
      ::sigaltstack(&ss, nullptr);
    }
    struct sigaction sa {};
    sa.sa_handler = OnFatal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK;
    for (size_t i = 0; i < sizeof kFatal / sizeof kFatal[0]; ++i)
      ::sigaction(kFatal[i], &sa, &gPrevious[i]);
    return true;
  }();
  (void)installed;
  gCrashSink.store(sink);
}
#else
void WatchFatalSignals(LogFileSink*) {}
#endif

}  // namespace arena::Log
