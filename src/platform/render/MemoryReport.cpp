/*
 * Gathers the process's memory figures and the sizes of the painter's caches, then turns them into
 * log lines. MeasureMemory reads the kernel's status file, asks glibc about its heap and each
 * cache for its bytes, and sorts the parts by size; FormatMemoryReport works only from that
 * result. Figures that cannot be read stay at zero.
 */
#include "platform/render/MemoryReport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/core/Sdl.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/render/ScenePainter.h"
#include "platform/render/Video.h"

namespace arena {
namespace {

// One "Key:   1234 kB" line of /proc/self/status, in bytes.
size_t StatusBytes(const std::string& line, const char* key) {
  const size_t n = std::strlen(key);
  // SIZE_MAX means "not this key", which leaves zero free as a real reading. The colon must follow
  // at once, so a longer key with the same beginning does not match. "VmRSS: 1234 kB" gives
  // 1263616.
  if (line.compare(0, n, key) != 0 || line.size() <= n || line[n] != ':') return SIZE_MAX;
  unsigned long long kb = 0;
  if (std::sscanf(line.c_str() + n + 1, "%llu", &kb) != 1) return SIZE_MAX;
  return static_cast<size_t>(kb) * 1024;
}

std::string Mb(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

}  // namespace

MemoryReport MeasureMemory(ScenePainter& painter, const Video& video) {
  MemoryReport r;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    const std::pair<const char*, size_t*> keys[] = {{"VmRSS", &r.resident},
                                                    {"RssAnon", &r.anonymous},
                                                    {"RssFile", &r.files},
                                                    {"RssShmem", &r.shared}};
    for (auto [key, out] : keys)
      if (size_t v = StatusBytes(line, key); v != SIZE_MAX) *out = v;
  }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 heap = mallinfo2();
  // glibc counts blocks it maps on their own apart from those in its arenas, so both are added.
  r.heapInUse = heap.uordblks + heap.hblkhd;
#endif
  size_t count = 0;
  const size_t pictures = painter.Textures().Bytes(&count);
  r.parts.push_back({"pictures at size buckets", pictures, count});
  const size_t flashes = painter.Flashes().Bytes(&count);
  r.parts.push_back({"white shapes for flashes", flashes, count});
  r.parts.push_back(
      {"exact rasters", painter.ExactRasters().Bytes(), painter.ExactRasters().Size()});
  r.parts.push_back({"text", painter.Fonts().Bytes(), painter.Fonts().CachedTexts()});
  r.parts.push_back({"canvas layer", painter.Layer().Bytes(), 0});
  r.parts.push_back({"floor block", painter.FloorPattern().Bytes(), 0});
  // No frame surface, no entry. The pitch is used rather than the width because it counts row
  // padding too.
  if (SDL_Surface* frame = video.FrameSurface())
    r.parts.push_back({"window frame", static_cast<size_t>(frame->h) * frame->pitch, 0});
  // Stable, so parts of equal size keep the order they were added in.
  std::stable_sort(r.parts.begin(), r.parts.end(),
                   [](const auto& a, const auto& b) { return a.bytes > b.bytes; });
  return r;
}

std::vector<std::string> FormatMemoryReport(const MemoryReport& r) {
  std::vector<std::string> lines;
  lines.push_back("Memory: resident " + Mb(r.resident) + " (anonymous " + Mb(r.anonymous) +
                  ", files " + Mb(r.files) + ", shared " + Mb(r.shared) + "), C heap in use " +
                  Mb(r.heapInUse));
  size_t held = 0;
  for (const MemoryReport::Part& p : r.parts) {
    // The sum covers the listed parts only and is not expected to equal the resident figure.
    held += p.bytes;
    std::string line = "Memory:   " + p.name + " " + Mb(p.bytes);
    // Parts without a count are printed with their size alone.
    if (p.count) line += " (" + std::to_string(p.count) + ")";
    lines.push_back(line);
  }
  lines.push_back("Memory:   all of these " + Mb(held));
  return lines;
}

}  // namespace arena
