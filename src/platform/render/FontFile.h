#pragma once
// A font file's bytes, opened once per process and shared: every size and outline of the
// game's font (a TTF_Font each) reads from the same mapping instead of opening the 5 MB file
// again. Mapped rather than read where the system can, so only the parts FreeType touches
// take memory.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Sdl.h"

namespace arena {

class FontFile {
 public:
  /// The bytes of `path`, shared with every other holder of the same file; null when it
  /// cannot be read.
  static std::shared_ptr<const FontFile> Open(const std::string& path);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  /// A fresh read-only stream over the bytes, for TTF_OpenFontIndexRW(..., freesrc = 1).
  SDL_RWops* Stream() const { return SDL_RWFromConstMem(data_, static_cast<int>(size_)); }
  size_t size() const { return size_; }
  /// Files opened so far in this process (tests: the font is opened once).
  static int OpenCount();

 private:
  FontFile() = default;
  const void* data_ = nullptr;  // the mapping, or bytes_ where the system maps no files
  size_t size_ = 0;
  std::vector<char> bytes_;
};

}  // namespace arena
