#pragma once
// Where the window's resident memory goes: the process's own figures (resident, anonymous,
// file-backed and shared pages; the C heap) beside what the painter's caches and the window's
// frame hold. `arena --memory-report` logs it every few seconds; scripts/window-cost.py shows
// the last one at each of its readings.
#include <cstddef>
#include <string>
#include <vector>

namespace arena {

class ScenePainter;
class Video;

struct MemoryReport {
  /// From /proc/self/status, in bytes; zero where it cannot be read.
  size_t resident = 0, anonymous = 0, files = 0, shared = 0;
  /// The C heap in use (glibc: its arenas and its own mappings), in bytes; zero elsewhere.
  size_t heapInUse = 0;
  struct Part {
    std::string name;
    size_t bytes = 0;
    size_t count = 0;  // textures, texts or blocks; zero when not counted
  };
  /// What the painter and the window hold, largest first.
  std::vector<Part> parts;
};

MemoryReport MeasureMemory(ScenePainter& painter, const Video& video);
/// The report as log lines ("Memory: ..."), the process first, then each part.
std::vector<std::string> FormatMemoryReport(const MemoryReport& report);

}  // namespace arena
