#pragma once
// Text for labels and menus. The font is found through fontconfig by the characters it must
// cover (plain "sans-serif" often lacks Chinese). Each (text, size) is rendered once, white,
// into a texture kept in a bounded least-recently-used cache, so labels shown every frame never
// re-render. Tint with colour/alpha mod at draw time. A few TTF_Fonts serve every pixel size
// and outline: each is a FreeType face of its own (about 0.3 MB with its glyph cache), and a
// screen shows a score of sizes, so the least recently used one is set to the size wanted.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Sdl.h"
#include "platform/render/FontFile.h"

namespace arena {

/// A font file and the face inside it (.ttc collections hold several).
struct FontFace {
  std::string file;
  int index = 0;
  std::string family;
};

/// Asks fontconfig for a scalable font covering every character of `utf8`. Balances its own
/// FcInit/FcFini, so nothing of fontconfig stays alive afterwards. Empty with `why` on failure.
std::optional<FontFace> FindFontCovering(std::string_view utf8, std::string* why = nullptr);
/// The face FindFontCovering answered would not open: the next call asks the system afresh
/// instead of trusting what the desktop kept of an earlier answer.
void ForgetFontCovering();

/// Text drew with characters the font in use lacks. Where a fuller font can come later (the
/// browser fetches its whole font then) this asks for it; the desktop's fontconfig font is
/// already the fullest there is.
void FontLacks(std::string_view utf8);
/// Counts the fuller fonts that came so far: a cache whose count is behind reopens its font.
int FontEdition();

/// One rendered string; the texture belongs to the cache and may be evicted later. The text is
/// `width` x `height`; a texture asked for as ink rows only holds `rows` of them from `top` (the
/// clear rows above and below the glyphs change nothing where they are blended).
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  int top = 0, rows = 0;  // rows 0: the texture holds every row
  /// A resampled text (FontCache::RenderResampled) is this size, drawn unscaled; 0 otherwise.
  int drawnW = 0, drawnH = 0;
  /// Where the texture goes when the whole text is drawn unscaled into `box`.
  SDL_FRect Part(SDL_FRect box) const {
    if (!rows) return box;
    return {box.x, box.y + static_cast<float>(top), box.w, static_cast<float>(rows)};
  }
};

class FontCache {
 public:
  /// Latin and Chinese: the menus show both.
  static constexpr std::string_view kDefaultCoverage = "Level 1 电脑";
  static constexpr int kMinPixelSize = 6;
  static constexpr int kMaxPixelSize = 256;
  static constexpr int kMaxOutline = 8;
  /// TTF_Fonts kept open; each is set to the size and outline of the text it renders.
  static constexpr size_t kFaces = 4;

  /// Finds the font (one log line on failure) and opens SDL_ttf; textures are made for
  /// `renderer`, so destroy the cache before the renderer. `maxTexts` bounds the text cache.
  explicit FontCache(SDL_Renderer* renderer, std::string_view mustCover = kDefaultCoverage,
                     size_t maxTexts = 512);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// False when no font was found or it would not open; text then draws as nothing.
  bool Ok() const { return ok_; }
  const FontFace& Face() const { return face_; }

  /// The font at `pixelSize` (clamped to kMin..kMaxPixelSize) with glyphs stroked `outline`
  /// pixels wide (0 = plain, up to kMaxOutline); null if !Ok(). It keeps that size only until
  /// the cache is asked for another: use it at once.
  TTF_Font* Font(int pixelSize, int outline = 0);
  /// White text texture, cached by (text, size, outline). Lines split at '\n'. Empty text
  /// gives none. An outline texture is the stroke alone, `outline` pixels larger on each
  /// side than the plain one: draw it first, offset by -outline, then the plain text. With
  /// `inkRows` the texture keeps only the rows that hold ink (about a quarter less), for
  /// callers that draw it unscaled, through TextTexture::Part.
  TextTexture Render(std::string_view utf8, int pixelSize, int outline = 0, bool inkRows = false);
  /// The text as the software renderer's nearest stretch to `scale` times its size shows it
  /// (`drawnW` x `drawnH`: the sizes truncated as SDL does), already stretched and kept to its
  /// inked rows, for drawing unscaled at the truncated place of the scaled box: the same
  /// pixels where it is drawn tinted (not opaque white: that copy blends another way) and
  /// wholly inside the output. A scaled text keeps about a third less. Empty on other
  /// renderers, for wrapped text and for sizes that come to nothing.
  TextTexture RenderResampled(std::string_view utf8, int pixelSize, int outline, float scale);
  /// Whether RenderResampled serves this renderer.
  bool Resamples() const { return ok_ && software_; }
  /// Measure for a size drawn at `scale`: a resampled text at hand answers without asking the
  /// font (a scaled label is measured every frame).
  SDL_Point MeasureScaled(std::string_view utf8, int pixelSize, float scale);
  /// Pixel size the plain text will have when rendered, rendering only when it must.
  SDL_Point Measure(std::string_view utf8, int pixelSize);

  /// Between frames: when a fuller font came since (FontEdition), opens it and drops every
  /// cached text, so texts the old font lacked draw again.
  void Refresh();

  /// How many times text was rasterised; tests use it to prove steady labels hit the cache.
  size_t RenderCount() const { return renderCount_; }
  /// How many times the font itself was asked for a text's size (Measure with nothing cached).
  size_t MeasureCount() const { return measureCount_; }
  size_t CachedTexts() const { return lru_.size(); }
  /// TTF_Fonts opened so far (each reads the font's tables anew), and those open now.
  size_t FacesOpened() const { return facesOpened_; }
  size_t FacesOpen() const { return faces_.size(); }
  /// Bytes the cached text textures hold (the glyph caches of SDL_ttf are not counted).
  size_t Bytes() const;

 private:
  // size, outline and ink rows packed in one int: size in the low 12 bits, outline in the 4
  // above, the ink rows flag above that.
  struct Entry {
    std::string text;
    int style;
    uint32_t scale;  // the bits of a resampled text's scale; 0 for the others
    TextTexture tex;
  };
  struct KeyView {
    std::string_view text;
    int style;
    uint32_t scale;
    bool operator==(const KeyView&) const = default;
  };
  struct KeyHash {
    size_t operator()(const KeyView& k) const {
      return std::hash<std::string_view>{}(k.text) ^
             ((static_cast<size_t>(k.style) ^ (static_cast<size_t>(k.scale) << 20)) * 0x9E3779B9u);
    }
  };
  static int Style(int pixelSize, int outline, bool inkRows = false);
  static constexpr int kInkRows = 1 << 16;
  TTF_Font* FontForStyle(int style);
  TextTexture Cached(std::string_view utf8, int style, float scale);
  /// `scale` 0: as rendered (ink rows by the style); else resampled and kept to its ink rows.
  TextTexture Rasterise(std::string_view utf8, int style, float scale = 0);

  SDL_Renderer* renderer_;
  FontFace face_;
  std::shared_ptr<const FontFile> file_;  // every font reads it; they close first
  bool ok_ = false;
  bool software_ = false;  // SDL's software renderer, whose stretch RenderResampled repeats
  bool ttfInit_ = false;
  bool told_ = false;  // FontLacks was called: once is enough
  int edition_ = 0;
  std::string mustCover_;
  size_t maxTexts_;
  size_t renderCount_ = 0;
  size_t measureCount_ = 0;
  struct OpenFont {
    TTF_Font* font;
    int style;  // -1 after a failed change: set again before use
  };
  std::vector<OpenFont> faces_;  // most recently used first, at most kFaces
  std::vector<int> failed_;      // styles no font could take: not retried every frame
  size_t facesOpened_ = 0;
  void CloseFaces();
  std::list<Entry> lru_;  // front = most recently used; keys below view into these strings
  std::unordered_map<KeyView, std::list<Entry>::iterator, KeyHash> index_;
  std::string scratch_;  // null-terminated copy for SDL_ttf; keeps its capacity
};

}  // namespace arena
