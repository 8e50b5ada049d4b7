#include "platform/core/AssetUnpack.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Sdl.h"

namespace arena {
namespace fs = std::filesystem;
namespace {

/// The whole of one file through SDL, at most `limit` bytes; false when it cannot be read.
bool ReadAll(const std::string& name, std::string& out, Sint64 limit) {
  SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
  if (!rw) return false;
  const Sint64 size = SDL_RWsize(rw);
  bool ok = size >= 0 && size <= limit;
  if (ok) {
    out.assign(static_cast<size_t>(size), '\0');
    ok = size == 0 || SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
  }
  SDL_RWclose(rw);
  return ok;
}

/// Only plain relative paths inside the copy: an index never writes outside it.
bool SafeRelative(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  for (const auto& part : fs::path(path))
    if (part == ".." || part == ".") return false;
  return true;
}

bool WriteFile(const fs::path& file, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path temp = file;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  fs::rename(temp, file, ec);
  return !ec;
}

bool Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

}  // namespace

bool UnpackAssets(const std::string& source, const fs::path& dest, std::string* why) {
  constexpr Sint64 kMaxIndex = 1 << 20, kMaxFile = 64 << 20;
  std::string index;
  if (!ReadAll(source + kAssetIndexName, index, kMaxIndex))
    return Fail(why, std::string("cannot read ") + source + kAssetIndexName);
  const fs::path kept = dest / kAssetIndexName;
  std::string old;
  if (ReadAll(kept.string(), old, kMaxIndex) && old == index) return true;

  std::error_code ec;
  fs::remove(kept, ec);  // from here on the copy is unfinished until the index is back
  std::istringstream lines(index);
  std::string line, bytes;
  int n = 0;
  while (std::getline(lines, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    const size_t gap = line.find(' ');
    long long size = -1;
    try {
      size = std::stoll(line.substr(0, gap));
    } catch (...) {
    }
    const std::string path = gap == std::string::npos ? "" : line.substr(gap + 1);
    if (size < 0 || !SafeRelative(path))
      return Fail(why, "line " + std::to_string(n) + " of the asset index is not SIZE PATH");
    if (!ReadAll(source + path, bytes, kMaxFile) || static_cast<long long>(bytes.size()) != size)
      return Fail(why, "cannot read the asset " + path + " as the index has it");
    if (!WriteFile(dest / path, bytes)) return Fail(why, "cannot write " + (dest / path).string());
  }
  if (!WriteFile(kept, index)) return Fail(why, "cannot write " + kept.string());
  return true;
}

}  // namespace arena
