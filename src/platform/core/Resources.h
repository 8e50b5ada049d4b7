#pragma once
// Authored content under assets/, found by folder the way the game asks for it
// ("Character/Ninja", "UI/BTSkill", "Image", "Quest"). Sprites and clips are
// descriptors; pixels and samples are loaded by the drawing and sound layers.
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace arena {

/// 100 image pixels make one world unit.
constexpr float kPixelsPerUnit = 100.f;

struct Sprite {
  /// File name without extension: the name the game looks sprites up by.
  std::string name;
  std::filesystem::path file;
  /// Native size in image pixels (SVG width/height, PNG header).
  Vec2 pixelSize{100, 100};
  Vec2 worldSize() const { return pixelSize / kPixelsPerUnit; }
};

struct AudioClip {
  std::string name;
  std::filesystem::path file;
};

class Resources {
 public:
  explicit Resources(std::filesystem::path root = DefaultRoot());

  /// Every sprite (.svg, .png) under `folder` and its subfolders, sorted by path.
  std::vector<const Sprite*> LoadAllSprites(std::string_view folder);
  /// One sprite by its path under the root without extension ("Image/Food/Food1").
  const Sprite* LoadSprite(std::string_view path);
  /// A sound by its path under the root: a WAV effect without extension ("Sounds/Hit"), or
  /// any other file with its own ("Sounds/MusicHome.ogg"). The file is read when played.
  const AudioClip* LoadClip(std::string_view path);
  /// Files with the extension (".json") under `folder`, sorted by path.
  std::vector<std::filesystem::path> ListFiles(std::string_view folder, std::string_view ext) const;
  /// The whole text of a file under the root; empty on failure, and (with a line) for
  /// one past 1 MiB or not a regular file.
  std::string ReadText(std::string_view path) const;

  const std::filesystem::path& root() const { return root_; }
  /// ARENA_ASSETS when set, otherwise the assets folder the build knows.
  static std::filesystem::path DefaultRoot();

 private:
  const Sprite* SpriteFor(const std::filesystem::path& file);
  std::filesystem::path root_;
  std::deque<Sprite> sprites_;  // deque: addresses stay valid as it grows
  std::unordered_map<std::string, const Sprite*> byFile_;
  std::deque<AudioClip> clips_;
  std::unordered_map<std::string, const AudioClip*> clipsByFile_;
};

/// The size an SVG's start tag gives in `head` (width/height, else the viewBox), or
/// 100 x 100 when it gives none that is usable.
Vec2 SvgPixelSize(std::string_view head);
/// Native size of an SVG (width/height attributes, else the viewBox) or PNG file.
Vec2 ReadImagePixelSize(const std::filesystem::path& file);

}  // namespace arena
