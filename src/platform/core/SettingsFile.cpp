#include "platform/core/SettingsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

namespace arena::settings_file {
namespace fs = std::filesystem;

namespace {

std::string Errno() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

/// "settings.json.damaged-20260101-120000", then "-2", "-3" … for the same second.
fs::path AsideName(const fs::path& file, int n) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  fs::path p = file;
  p += std::string(".damaged-") + stamp + (n > 1 ? "-" + std::to_string(n) : "");
  return p;
}

constexpr int kMaxAsideTries = 1000;

std::mutex gLocksMutex;
std::map<std::string, std::weak_ptr<FolderLock>>& Locks() {
  static std::map<std::string, std::weak_ptr<FolderLock>> locks;
  return locks;
}

}  // namespace

std::shared_ptr<FolderLock> FolderLock::Take(const fs::path& folder, double waitSeconds) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string key = fs::weakly_canonical(folder, ec).string();
  if (key.empty()) key = folder.string();
  std::lock_guard<std::mutex> guard(gLocksMutex);
  if (auto held = Locks()[key].lock()) return held;

  const fs::path lockFile = folder / "settings.lock";
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) break;  // no locking here: go on unlocked
      if (std::chrono::steady_clock::now() >= until) {
        ::close(fd);
        return nullptr;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // A folder we cannot even create a lock file in cannot be saved to either; the
  // saves will say so.
  std::shared_ptr<FolderLock> lock(new FolderLock(key, fd));
  Locks()[key] = lock;
  return lock;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the flock
  std::lock_guard<std::mutex> guard(gLocksMutex);
  auto it = Locks().find(key_);
  if (it != Locks().end() && it->second.expired()) Locks().erase(it);
}

namespace {

/// What a path that is not a regular file is, for the one line that refuses it.
std::string KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "not a regular file";
}

}  // namespace

ReadResult ReadWhole(const fs::path& file, std::string& text, std::string& why, size_t maxBytes) {
  text.clear();
  // Looked at before it is opened: opening a FIFO blocks, and a device may never end.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    why = Errno();
    return ReadResult::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    why = KindOf(st.st_mode);
    return ReadResult::NotAFile;
  }
  auto tooLarge = [&](uintmax_t size) {
    why = std::to_string(size) + " bytes, more than " + std::to_string(maxBytes);
    return ReadResult::TooLarge;
  };
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) return tooLarge(st.st_size);
  // Non-blocking and checked again: the path may have been swapped since the look.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    why = Errno();
    return ReadResult::Unreadable;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = KindOf(st.st_mode);
    ::close(fd);
    return ReadResult::NotAFile;
  }
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      why = Errno();
      ::close(fd);
      return ReadResult::Unreadable;
    }
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > maxBytes) {  // it grew while being read
      ::close(fd);
      const size_t size = text.size();
      text.clear();
      return tooLarge(size);
    }
  }
  ::close(fd);
  return ReadResult::Ok;
}

bool WriteAtomically(const fs::path& file, const std::string& text, std::string& why, int* error) {
  auto failed = [&](std::string what) {
    if (error) *error = errno;
    why = std::move(what) + ": " + Errno();
  };
  static std::atomic<unsigned> counter{0};
  fs::path tmp = file;
  tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    failed("cannot create " + tmp.string());
    return false;
  }
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  if (!ok) failed("cannot write " + tmp.string());
  if (::close(fd) != 0 && ok) {
    failed("cannot write " + tmp.string());
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
    failed("cannot rename " + tmp.string() + " over it");
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(file.parent_path());
  return true;
}

void RemoveTemporaries(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".tmp";
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
}

fs::path KeepCopyAside(const fs::path& file, const std::string& text, std::string& why) {
  // Kept once: a start that finds the same damage again adds no second copy.
  const std::string prefix = file.filename().string() + ".damaged-";
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
    std::string other, ignored;
    if (fs::file_size(it->path(), ec) == text.size() &&
        ReadWhole(it->path(), other, ignored) == ReadResult::Ok && other == text)
      return it->path();
  }
  for (int n = 1; n <= kMaxAsideTries; ++n) {
    const fs::path aside = AsideName(file, n);
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      why = Errno();
      return {};
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) why = Errno();
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
      if (why.empty()) why = Errno();
      ::unlink(aside.c_str());
      return {};
    }
    SyncFolder(file.parent_path());
    return aside;
  }
  why = "no free name";
  return {};
}

fs::path MoveAside(const fs::path& file, std::string& why) {
  for (int n = 1; n <= kMaxAsideTries; ++n) {
    const fs::path aside = AsideName(file, n);
    // link() never replaces a file, so two damaged starts cannot share a name.
    if (::link(file.c_str(), aside.c_str()) == 0) {
      if (::unlink(file.c_str()) != 0) {
        why = Errno();
        ::unlink(aside.c_str());
        return {};
      }
      SyncFolder(file.parent_path());
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) {
      why = Errno();
      return {};
    }
    // A file system without hard links: rename, after checking the name is free.
    std::error_code ec;
    if (fs::exists(aside, ec)) continue;
    if (::rename(file.c_str(), aside.c_str()) != 0) {
      why = Errno();
      return {};
    }
    SyncFolder(file.parent_path());
    return aside;
  }
  why = "no free name";
  return {};
}

}  // namespace arena::settings_file
