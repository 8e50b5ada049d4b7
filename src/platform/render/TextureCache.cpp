/*
 * Turns image paths into textures and keeps them in a map keyed by path and raster bucket. Get
 * picks the bucket, looks the pair up and on a miss runs Load, which takes an SVG's size and
 * raster scale from its root tag, rasterises it (or decodes another format at its own size),
 * whitens it for a silhouette cache and uploads it. A failed load becomes an entry too, sharing
 * one checker texture. BeginFrame advances the counter that Get stamps on entries and drops large
 * ones left unused, so a reference from Get lasts until BeginFrame or Clear removes its entry.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/Sdl.h"
#include "platform/render/DrawList.h"

namespace arena {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A number as SVG writes it (sign, digits, fraction, exponent) at the start of [p, end).
// Our own because the browser build's C++ library has std::from_chars for integers only.
std::from_chars_result ParseNumber(const char* p, const char* end, float& out) {
  // Failure returns `p` itself and leaves `out` untouched; success returns the first character not
  // used, where Length looks for a unit and SvgNativeSize for the next number.
  const char* s = p;
  double sign = 1;
  if (s < end && (*s == '-' || *s == '+')) sign = *s++ == '-' ? -1 : 1;
  double v = 0;
  bool digits = false;
  for (; s < end && *s >= '0' && *s <= '9'; ++s, digits = true) v = v * 10 + (*s - '0');
  if (s < end && *s == '.') {
    double scale = 0.1;
    for (++s; s < end && *s >= '0' && *s <= '9'; ++s, digits = true, scale *= 0.1)
      v += (*s - '0') * scale;
  }
  if (!digits) return {p, std::errc::invalid_argument};
  if (s < end && (*s == 'e' || *s == 'E')) {
    const char* e = s + 1;
    int esign = 1, exp = 0;
    if (e < end && (*e == '-' || *e == '+')) esign = *e++ == '-' ? -1 : 1;
    if (e < end && *e >= '0' && *e <= '9') {  // "5em" is a number and a unit, not an exponent
      // Digits stop counting once exp reaches 400, so a long exponent cannot overflow the int:
      // "1e99999" stops at 999, the power becomes infinite and the range check below refuses it.
      for (; e < end && *e >= '0' && *e <= '9'; ++e) exp = exp < 400 ? exp * 10 + (*e - '0') : exp;
      v *= std::pow(10.0, esign * exp);
      s = e;
    }
  }
  // Checked while still a double, since a value beyond float's range must not reach the cast. This
  // also catches the NaN that "0e999" gives (zero times infinity).
  if (!std::isfinite(v) || v > 3.4e38) return {p, std::errc::result_out_of_range};
  out = static_cast<float>(sign * v);
  return {s, std::errc()};
}

bool EndsWithSvg(std::string_view path) {
  if (path.size() < 4) return false;
  std::string_view ext = path.substr(path.size() - 4);
  // Setting bit 0x20 lowercases an ASCII letter, so ".SVG" and ".Svg" match as well.
  return ext[0] == '.' && (ext[1] | 0x20) == 's' && (ext[2] | 0x20) == 'v' &&
         (ext[3] | 0x20) == 'g';
}

// The value of attribute `name` inside one tag's text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !IsSpace(tag[at - 1])) continue;  // skips "stroke-width" and the like
    size_t i = at + name.size();
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    size_t end = tag.find(tag[i], i + 1);
    if (end == std::string_view::npos) return {};
    return tag.substr(i + 1, end - i - 1);
  }
  return {};
}

// A length such as "200", "200px", "1.5in" in SVG px (96 per inch); 0 when unusable ("%").
float Length(std::string_view v) {
  while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
  float n = 0;
  auto [end, ec] = ParseNumber(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || n <= 0) return 0;
  // What follows the number must be a known unit once trailing space is trimmed: "72pt" gives 72 *
  // 96 / 72 = 96, while "50%" falls through to 0 and sends SvgNativeSize to the viewBox.
  std::string_view unit = v.substr(static_cast<size_t>(end - v.data()));
  while (!unit.empty() && IsSpace(unit.back())) unit.remove_suffix(1);
  if (unit.empty() || unit == "px") return n;
  if (unit == "pt") return n * 96.f / 72.f;
  if (unit == "pc") return n * 16.f;
  if (unit == "mm") return n * 96.f / 25.4f;
  if (unit == "cm") return n * 96.f / 2.54f;
  if (unit == "in") return n * 96.f;
  return 0;
}

bool ReadFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Reads each pixel as a Uint32, so the surface must have 32 bits a pixel. Both loops stop at the
// first pixel with any alpha; a blank picture is scanned to its end.
bool HasVisiblePixel(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  bool any = false;
  for (int y = 0; y < s->h && !any; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w && !any; ++x) any = (row[x] & s->format->Amask) != 0;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return any;
}

/// Every pixel white, its coverage kept: the picture's shape in plain white.
SDL_Surface* Whitened(SDL_Surface* s) {
  // Takes ownership of `s`: it is freed whether or not the conversion works, so the caller must go
  // on with the returned surface alone and has nothing to free on null.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
  const Uint32 rgb = SDL_MapRGBA(rgba->format, 255, 255, 255, 0);
  for (int y = 0; y < rgba->h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch);
    // `rgb` was mapped with alpha 0, so the OR fills the colour bytes and leaves the alpha kept by
    // the mask as it was.
    for (int x = 0; x < rgba->w; ++x) row[x] = (row[x] & rgba->format->Amask) | rgb;
  }
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  return rgba;
}

// The root element's text from "<svg" to its '>', or empty.
std::string_view RootTag(std::string_view text) {
  // The character after "<svg" must be a space or '>', so a longer element name beginning with the
  // same letters is passed over.
  size_t at = text.find("<svg");
  while (at != std::string_view::npos && at + 4 < text.size() && !IsSpace(text[at + 4]) &&
         text[at + 4] != '>')
    at = text.find("<svg", at + 4);
  if (at == std::string_view::npos) return {};
  size_t close = text.find('>', at);
  if (close == std::string_view::npos) return {};
  return text.substr(at, close - at);
}

}  // namespace

float SvgRasterScale(std::string_view text) {
  std::string_view v = Attribute(RootTag(text), "data-raster-scale");
  float scale = 1;
  if (v.empty() || ParseNumber(v.data(), v.data() + v.size(), scale).ec != std::errc()) return 1;
  // Clamped to 0.125..1: 0.05 becomes 0.125 and 3 becomes 1, so the attribute can make a raster
  // coarser but not finer than asked.
  return scale >= 1 ? 1 : (scale < 0.125f ? 0.125f : scale);
}

Vec2 SvgNativeSize(std::string_view text) {
  std::string_view tag = RootTag(text);
  if (tag.empty()) return {};
  float w = Length(Attribute(tag, "width")), h = Length(Attribute(tag, "height"));
  if (w > 0 && h > 0) return {w, h};
  // Fall back on the viewBox "minX minY width height", keeping any one given length.
  std::string_view vb = Attribute(tag, "viewBox");
  float nums[4] = {0, 0, 0, 0};
  const char* p = vb.data();
  const char* end = vb.data() + vb.size();
  for (float& n : nums) {
    while (p < end && (IsSpace(*p) || *p == ',')) ++p;
    auto r = ParseNumber(p, end, n);
    if (r.ec != std::errc()) return {};
    p = r.ptr;
  }
  if (nums[2] <= 0 || nums[3] <= 0) return {};
  // The missing side follows the viewBox's proportions: width 200 with viewBox "0 0 100 50" gives
  // 200 * 50 / 100 = 100 high.
  if (w > 0) return {w, w * nums[3] / nums[2]};
  if (h > 0) return {h * nums[2] / nums[3], h};
  return {nums[2], nums[3]};
}

int RasterBucket(int wanted) {
  if (wanted <= 16) return 16;
  // Each turn tries the halfway step, then the next power of two. For 100: 24, 32, 48, 64 and 96
  // are too small, so 128 is returned; 70 stops at 96.
  for (int p = 16; p < TextureCache::kMaxRasterWidth; p *= 2) {
    if (wanted <= p + p / 2) return p + p / 2;
    if (wanted <= 2 * p) return 2 * p;
  }
  return TextureCache::kMaxRasterWidth;
}

// SDL_image loads its decoders on first use, so no IMG_Init/IMG_Quit pairing is needed here
// (IMG_Quit is not counted and would pull the decoders from under another cache).
TextureCache::TextureCache(SDL_Renderer* renderer, bool silhouettes)
    : renderer_(renderer), silhouettes_(silhouettes) {}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  // Placeholder entries share `placeholder_`, which is destroyed once after the loop; destroying
  // it per entry would free it repeatedly. `reported_` is kept, so a bad file is not logged again
  // after a Clear.
  for (auto& [key, held] : sprites_)
    if (!held.sprite.placeholder && held.sprite.texture) SDL_DestroyTexture(held.sprite.texture);
  sprites_.clear();
  if (placeholder_) SDL_DestroyTexture(placeholder_);
  placeholder_ = nullptr;
  NoteTextureDestroyed();
}

const SpriteTexture& TextureCache::Get(std::string_view path, int drawPixelWidth) {
  const bool svg = EndsWithSvg(path);
  // Other formats stay in bucket 0 whatever width is asked, so one file does not fill several
  // entries with the same pixels. Holds must work out the bucket the same way to give a true
  // answer.
  const int bucket = svg && drawPixelWidth > 0 ? RasterBucket(drawPixelWidth) : 0;
  // Looking up by KeyView avoids building a std::string on a hit; the owned copy of the path is
  // made on a miss.
  auto it = sprites_.find(KeyView{path, bucket});
  if (it == sprites_.end()) {
    std::string owned(path);
    SpriteTexture s = Load(owned, bucket);
    it = sprites_.emplace(Key{std::move(owned), bucket}, Held{s, frame_}).first;
  }
  // Stamped on hits as well as misses: BeginFrame measures disuse from here.
  it->second.used = frame_;
  return it->second.sprite;
}

bool TextureCache::Holds(std::string_view path, int drawPixelWidth) const {
  const int bucket = EndsWithSvg(path) && drawPixelWidth > 0 ? RasterBucket(drawPixelWidth) : 0;
  return sprites_.find(KeyView{path, bucket}) != sprites_.end();
}

void TextureCache::BeginFrame() {
  // Looked over now and then: a steady frame stays free of walks over the cache.
  if (++frame_ % 8 != 0) return;
  bool dropped = false;
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    const SpriteTexture& s = it->second.sprite;
    const size_t bytes =
        static_cast<size_t>(s.textureWidth) * static_cast<size_t>(s.textureHeight) * 4;
    // A 256 x 256 texture is exactly 262144 bytes and counts as large. As the walk runs every
    // eighth frame, an entry goes 601 to 608 frames after its last use. Placeholders are skipped
    // because their texture is shared.
    if (!s.placeholder && bytes >= kLargeBytes && frame_ - it->second.used > kUnusedFrames) {
      SDL_DestroyTexture(s.texture);
      it = sprites_.erase(it);
      dropped = true;
    } else {
      ++it;
    }
  }
  if (dropped) NoteTextureDestroyed();
}

SpriteTexture TextureCache::Load(const std::string& path, int bucket) {
  SDL_Surface* surface = nullptr;
  Vec2 native;
  if (EndsWithSvg(path)) {
    std::string text;
    if (!ReadFile(path, &text)) return Placeholder(path, "cannot read file");
    native = SvgNativeSize(text);
    if (native.x <= 0 || native.y <= 0) return Placeholder(path, "no <svg> root with a size");
    // A soft picture is rasterised at its own share of the size; the renderer smooths it up.
    const float scale = SvgRasterScale(text);
    const int width = bucket > 0 ? bucket : static_cast<int>(std::ceil(native.x));
    // With bucket 512 and scale 0.5 this is 256. Without a share, bucket 0 is passed on as width
    // 0, which with height 0 makes SDL_image use the SVG's own size.
    const int rasterWidth =
        scale < 1 ? std::max(1, static_cast<int>(std::lround(width * scale))) : bucket;
    // The stream reads `text` in place, so the string must outlive it. The loader leaves the
    // stream open, hence the close below.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    surface = rw ? IMG_LoadSizedSVG_RW(rw, rasterWidth, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) return Placeholder(path, IMG_GetError());
    // A truncated or malformed SVG still rasterises, just to nothing: treat that as broken.
    if (surface->w <= 0 || surface->h <= 0 || !HasVisiblePixel(surface)) {
      SDL_FreeSurface(surface);
      return Placeholder(path, "SVG draws nothing (broken or empty)");
    }
  } else {
    surface = IMG_Load(path.c_str());
    if (!surface) return Placeholder(path, IMG_GetError());
    native = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
  }
  if (silhouettes_ && !(surface = Whitened(surface))) return Placeholder(path, SDL_GetError());
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
  SpriteTexture s;
  // These are the raster's dimensions, read before the surface is freed. `nativeSize` comes from
  // the file instead, so it is the same for every bucket.
  s.textureWidth = surface->w;
  s.textureHeight = surface->h;
  SDL_FreeSurface(surface);
  if (!tex) return Placeholder(path, SDL_GetError());
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  s.texture = tex;
  s.nativeSize = native;
  return s;
}

SpriteTexture TextureCache::Placeholder(const std::string& path, const std::string& reason) {
  // Keyed by path without the bucket, so a broken SVG asked for at several widths is logged once.
  if (reported_.insert(path).second)
    Log::Warn("Texture: " + path + ": " + reason + "; showing placeholder");
  SpriteTexture s;
  s.texture = PlaceholderTexture();
  // Must match the 16 x 16 surface made in PlaceholderTexture.
  s.textureWidth = s.textureHeight = 16;
  s.nativeSize = {100, 100};  // one world unit: big enough to be noticed in the arena
  s.placeholder = true;
  return s;
}

SDL_Texture* TextureCache::PlaceholderTexture() {
  // Made on first need and then reused. If making it fails, the pointer stays null and the next
  // bad file tries again.
  if (placeholder_) return placeholder_;
  // A magenta and dark checker: unmistakable against any arena art.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Cells are 4 pixels wide: x = 0, y = 0 sums to 0 and is light, x = 5, y = 0 sums to 1 and
      // is dark.
      bool light = ((x / 4) + (y / 4)) % 2 == 0;
      Uint32 c =
          light ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 64, 0, 64, 255);
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = c;
    }
  placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
  return placeholder_;
}

size_t TextureCache::Bytes(size_t* count) const {
  size_t bytes = 0, n = 0;
  for (const auto& [key, held] : sprites_) {
    const SpriteTexture& sprite = held.sprite;
    // Placeholders are left out, so `count` can be lower than Size(), which includes them.
    if (sprite.placeholder || !sprite.texture) continue;
    bytes +=
        static_cast<size_t>(sprite.textureWidth) * static_cast<size_t>(sprite.textureHeight) * 4;
    ++n;
  }
  if (count) *count = n;
  return bytes;
}

}  // namespace arena
