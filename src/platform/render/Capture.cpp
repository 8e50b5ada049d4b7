#include "platform/render/Capture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Sdl.h"

namespace arena {

namespace {

// SDL_image writes the PNG through this into memory, so the file itself is written by
// us with every error seen (SDL's file writer lets a full disk pass as success).
Sint64 BufferSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  return whence == RW_SEEK_SET && offset == 0 ? 0 : BufferSize(rw);
}
size_t BufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(rw->hidden.unknown.data1)
      ->append(static_cast<const char*>(data), size * count);
  return count;
}
size_t BufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int BufferClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::string& path, std::string& why) {
  std::string png;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    why = SDL_GetError();
    return false;
  }
  rw->size = BufferSize;
  rw->seek = BufferSeek;
  rw->read = BufferRead;
  rw->write = BufferWrite;
  rw->close = BufferClose;
  rw->hidden.unknown.data1 = &png;
  if (IMG_SavePNG_RW(surface, rw, 1) != 0 || png.empty()) {
    why = IMG_GetError();
    return false;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < png.size()) {
    const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == png.size();
  if (!ok) why = errno ? std::strerror(errno) : "short write";
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  // No half picture is left to look like a screenshot (and a device is never removed).
  if (!ok && regular) ::unlink(path.c_str());
  return ok;
}

bool CreateFolder(const std::string& path, std::string* why) {
  if (path.empty()) {
    if (why) *why = "empty path";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!ec && std::filesystem::is_directory(path, ec)) return true;
  if (why) *why = ec ? ec.message() : "exists and is not a folder";
  return false;
}

std::string NumberedPngPath(const std::string& folder, const std::string& prefix, int index) {
  char number[16];
  std::snprintf(number, sizeof number, "_%06d.png", index);
  std::filesystem::path p = std::filesystem::path(folder) / (prefix + number);
  return p.string();
}

}  // namespace arena
