#include "platform/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/core/Log.h"

namespace arena {
namespace fs = std::filesystem;

#ifndef ARENA_ASSETS_DIR
#define ARENA_ASSETS_DIR "assets"
#endif

fs::path Resources::DefaultRoot() {
  if (const char* env = std::getenv("ARENA_ASSETS"); env && *env) return env;
  return ARENA_ASSETS_DIR;
}

Resources::Resources(fs::path root) : root_(std::move(root)) {}

namespace {

bool IsImage(const fs::path& p) {
  auto e = p.extension().string();
  return e == ".svg" || e == ".png";
}

float ParseLength(const std::string& s) {
  try {
    return std::stof(s);
  } catch (...) {
    return 0.f;
  }
}

}  // namespace

Vec2 ReadImagePixelSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {100, 100};
  if (file.extension() == ".png") {
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), 24);
    auto be = [&](int o) {
      return static_cast<float>((h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]);
    };
    return {be(16), be(20)};
  }
  std::string head(2048, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  std::smatch m;
  auto tag = head.find("<svg");
  if (tag == std::string::npos) return {100, 100};
  std::string svg = head.substr(tag, head.find('>', tag) - tag);
  // Compiled once: the scene reads the size of every sprite it loads.
  static const std::regex width(R"(\swidth\s*=\s*"([0-9.]+))");
  static const std::regex height(R"(\sheight\s*=\s*"([0-9.]+))");
  static const std::regex viewBox(
      R"(viewBox\s*=\s*"[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+))");
  float w = 0, h = 0;
  if (std::regex_search(svg, m, width)) w = ParseLength(m[1]);
  if (std::regex_search(svg, m, height)) h = ParseLength(m[1]);
  if ((w <= 0 || h <= 0) && std::regex_search(svg, m, viewBox)) {
    w = ParseLength(m[1]);
    h = ParseLength(m[2]);
  }
  if (w <= 0 || h <= 0) return {100, 100};
  return {w, h};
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
  if (!p.has_extension()) p += ".wav";
  auto key = p.string();
  if (auto it = clipsByFile_.find(key); it != clipsByFile_.end()) return it->second;
  clips_.push_back({p.stem().string(), p});
  clipsByFile_[key] = &clips_.back();
  return &clips_.back();
}

std::string Resources::ReadText(std::string_view path) const {
  std::ifstream in(root_ / fs::path(std::string(path)), std::ios::binary);
  if (!in) return {};
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace arena
