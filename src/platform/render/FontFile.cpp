/*
 * Hands out one shared, read-only object per path for as long as anyone holds it. Open keeps the
 * lock from lookup to registration, so two callers asking for the same path at once get the same
 * object. When the last holder lets go the destructor unmaps the bytes, and a later Open maps the
 * file afresh and counts it again.
 */
#include "platform/render/FontFile.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define ARENA_FONT_MMAP 1
#endif

namespace arena {
namespace {

std::mutex gMutex;
// Weak entries, so the map itself never keeps a mapping alive.
std::map<std::string, std::weak_ptr<const FontFile>> gOpen;
int gOpenCount = 0;

}  // namespace

int FontFile::OpenCount() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gOpenCount;
}

std::shared_ptr<const FontFile> FontFile::Open(const std::string& path) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (auto held = gOpen[path].lock()) return held;
  std::shared_ptr<FontFile> f(new FontFile);
#ifdef ARENA_FONT_MMAP
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      f->data_ = p;
      f->size_ = static_cast<size_t>(st.st_size);
    }
  }
  ::close(fd);
  // Reached with no data when fstat or mmap fails or the file is empty.
  if (!f->data_) return nullptr;
#else
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  f->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (f->bytes_.empty()) return nullptr;
  f->data_ = f->bytes_.data();
  f->size_ = f->bytes_.size();
#endif
  ++gOpenCount;
  gOpen[path] = f;
  return f;
}

FontFile::~FontFile() {
#ifdef ARENA_FONT_MMAP
  // Here data_ only ever holds a mapping.
  if (data_) ::munmap(const_cast<void*>(data_), size_);
#endif
}

}  // namespace arena
