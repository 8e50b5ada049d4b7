/*
 * Turns paths under one root folder into sprite and clip descriptors, file lists and text. A
 * sprite request ends in SpriteFor, which reads the pixel size from the file's header on first use
 * and caches the descriptor by path; clips are cached the same way, but without touching the disk.
 * The pointers handed out lead into the object's own deques, so they last no longer than the
 * Resources object, and removing entries would leave callers with dangling ones. The caches change
 * without a lock.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"

namespace arena {
namespace fs = std::filesystem;

#ifndef ARENA_ASSETS_DIR
#define ARENA_ASSETS_DIR "assets"
#endif

fs::path Resources::DefaultRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("ARENA_ASSETS"); env && *env) return env;
  return ARENA_ASSETS_DIR;
}

Resources::Resources(fs::path root) : root_(std::move(root)) {}

namespace {

bool IsImage(const fs::path& p) {
  auto e = p.extension().string();
  return e == ".svg" || e == ".png";
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// The value of attribute `name` in an SVG start tag (`name = "value"`, a space before the
/// name), or nothing. A scan, not a regex: a file of any content costs one pass.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // The name must follow a space, so a search for width passes over the tail of stroke-width and
    // goes on to the next match.
    if (at == 0 || !IsSpace(tag[at - 1])) continue;
    size_t i = at + name.size();
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '"') continue;
    const size_t end = tag.find('"', i + 1);
    if (end == std::string_view::npos) return {};
    return tag.substr(i + 1, end - i - 1);
  }
  return {};
}

/// The leading number of `s` ("200", "200px", "1.5e2"), advancing `s` past it; 0 when none.
float TakeNumber(std::string_view& s) {
  while (!s.empty() && (IsSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
  // strtof needs a terminated string and a view has none, so at most 31 characters are copied. The
  // view then advances by what strtof consumed, which is nothing when no number is there: "200px"
  // leaves "px".
  char buf[32];
  const size_t n = std::min(s.size(), sizeof buf - 1);
  std::copy_n(s.data(), n, buf);
  buf[n] = '\0';
  char* end = nullptr;
  const float v = std::strtof(buf, &end);
  s.remove_prefix(static_cast<size_t>(end - buf));
  return std::isfinite(v) ? v : 0.f;
}

}  // namespace

Vec2 SvgPixelSize(std::string_view head) {
  const size_t open = head.find("<svg");
  if (open == std::string_view::npos) return {100, 100};
  // Without a '>' in the head, find gives npos and substr clamps the huge length, so the tag runs
  // to the end of the head.
  std::string_view tag = head.substr(open, head.find('>', open) - open);
  std::string_view ws = Attribute(tag, "width"), hs = Attribute(tag, "height");
  float w = TakeNumber(ws), h = TakeNumber(hs);
  if (!(w > 0 && h > 0)) {
    std::string_view box = Attribute(tag, "viewBox");
    // The box starts with its origin: for "0 0 64 32" the two zeros are dropped and the size is 64
    // x 32.
    TakeNumber(box);
    TakeNumber(box);
    w = TakeNumber(box);
    h = TakeNumber(box);
  }
  // A picture wider than any screen by far is a broken header, not art.
  constexpr float kMaxSide = 100000.f;
  if (!(w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide)) return {100, 100};
  return {w, h};
}

Vec2 ReadImagePixelSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {100, 100};
  if (file.extension() == ".png") {
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), 24);
    auto be = [&](int o) {
      // PNG stores numbers high byte first, so the bytes 0, 0, 1, 0 give 256. The width starts at
      // byte 16 and the height at byte 20.
      return static_cast<float>((h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]);
    };
    return {be(16), be(20)};
  }
  std::string head(2048, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer leaves zero bytes at its end; they are cut off before the
  // search.
  head.resize(static_cast<size_t>(in.gcount()));
  return SvgPixelSize(head);
}

const Sprite* Resources::SpriteFor(const fs::path& file) {
  auto key = file.string();
  if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
  sprites_.push_back({file.stem().string(), file, ReadImagePixelSize(file)});
  byFile_[key] = &sprites_.back();
  return &sprites_.back();
}

std::vector<fs::path> Resources::ListFiles(std::string_view folder, std::string_view ext) const {
  std::vector<fs::path> out;
  std::error_code ec;
  fs::path dir = root_ / fs::path(std::string(folder));
  if (!fs::is_directory(dir, ec)) return out;
  // Errors land in ec instead of being thrown. One during the walk ends it, and the files found so
  // far are still sorted and returned.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const auto& p = it->path();
    if (ext.empty() ? IsImage(p) : p.extension() == ext) out.push_back(p);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<const Sprite*> Resources::LoadAllSprites(std::string_view folder) {
  std::vector<const Sprite*> out;
  for (const auto& p : ListFiles(folder, "")) out.push_back(SpriteFor(p));
  return out;
}

const Sprite* Resources::LoadSprite(std::string_view path) {
  // The order decides: when both files exist, the .svg is used.
  for (const char* ext : {".svg", ".png"}) {
    fs::path p = root_ / (std::string(path) + ext);
    std::error_code ec;
    if (fs::exists(p, ec)) return SpriteFor(p);
  }
  Log::Warn("Missing sprite " + std::string(path));
  return nullptr;
}

const AudioClip* Resources::LoadClip(std::string_view path) {
  fs::path p = root_ / std::string(path);
  // "Sounds/Hit" becomes "Sounds/Hit.wav" before the key is made, so both spellings share one
  // clip. Nothing checks that the file exists: a missing one still gets a descriptor, not null.
  if (!p.has_extension()) p += ".wav";
  auto key = p.string();
  if (auto it = clipsByFile_.find(key); it != clipsByFile_.end()) return it->second;
  clips_.push_back({p.stem().string(), p});
  clipsByFile_[key] = &clips_.back();
  return &clips_.back();
}

std::string Resources::ReadText(std::string_view path) const {
  const fs::path file = root_ / fs::path(std::string(path));
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  // No asset comes near the bound; anything past it, or not a file at all, is not ours.
  const bool regular = fs::is_regular_file(file, ec);
  const uintmax_t size = regular ? fs::file_size(file, ec) : 0;
  if (!regular || ec || size > bounded_json::kMaxBytes) {
    Log::Warn("Assets: " + file.string() + " is " +
              (regular ? "larger than " + std::to_string(bounded_json::kMaxBytes) + " bytes"
                       : std::string("not a file")) +
              "; not read");
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace arena
