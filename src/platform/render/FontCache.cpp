/*
 * Turns strings into white textures and keeps them, keyed by the text, its packed style and the
 * bits of its stretch. Render and RenderResampled both go through Cached, and only a miss there
 * reaches Rasterise, which borrows a font from FontForStyle, draws a surface and makes the
 * texture. Measure and MeasureScaled search the same index first, so text already drawn is sized
 * without the font. The few open fonts are retuned from one style to the next, so a font pointer
 * holds only until the next request. Refresh destroys textures and fonts together, so textures
 * handed out earlier must not be drawn after it.
 */
#include "platform/render/FontCache.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/render/DrawList.h"
#include "platform/render/SoftBlit.h"

namespace arena {

FontCache::FontCache(SDL_Renderer* renderer, std::string_view mustCover, size_t maxTexts)
    : renderer_(renderer),
      edition_(FontEdition()),
      mustCover_(mustCover),
      maxTexts_(maxTexts < 1 ? 1 : maxTexts) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
              SDL_strcmp(info.name, "software") == 0;
  if (TTF_Init() != 0) {
    Log::Error(std::string("Font: SDL_ttf failed: ") + TTF_GetError());
    return;
  }
  // Set only once TTF_Init has succeeded: the destructor then owes one TTF_Quit, and while it is
  // false Refresh opens no font.
  ttfInit_ = true;
  // A second look when the face will not open: the answer may have come from what an earlier
  // launch kept, and a damaged keep must not leave every later launch without text.
  for (int look = 0; look < 2 && !ok_; ++look) {
    if (look) {
      ForgetFontCovering();
      // This also empties failed_, where the first look may have put size 16; left there, the new
      // face would be refused untried.
      CloseFaces();
    }
    std::string why;
    std::optional<FontFace> face = FindFontCovering(mustCover, &why);
    if (!face) {
      Log::Error("Font: " + why + "; text will not show");
      return;
    }
    if (look && face->file == face_.file && face->index == face_.index) break;  // no better
    face_ = *face;
    file_ = FontFile::Open(face_.file);
    ok_ = file_ != nullptr;
    // An opened file does not prove the face inside can be used, so one size is tried. Font
    // answers null unless ok_ is already true, hence the order.
    if (ok_ && !Font(16)) ok_ = false;
    if (!ok_) Log::Error("Font: cannot open " + face_.file + ": " + TTF_GetError());
  }
}

FontCache::~FontCache() {
  for (Entry& e : lru_)
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
  if (!lru_.empty()) NoteTextureDestroyed();
  // The fonts go before TTF_Quit, and before file_, which is released only after this body.
  CloseFaces();
  if (ttfInit_) TTF_Quit();
}

void FontCache::CloseFaces() {
  for (const OpenFont& f : faces_) TTF_CloseFont(f.font);
  faces_.clear();
  failed_.clear();
}

int FontCache::Style(int s, int outline, bool inkRows) {
  // Clamping keeps the packed fields apart, and sizes beyond a limit share one entry. Size 300
  // with outline 2 and ink rows gives 256 + 8192 + 65536 = 73984.
  s = s < kMinPixelSize ? kMinPixelSize : (s > kMaxPixelSize ? kMaxPixelSize : s);
  outline = outline < 0 ? 0 : (outline > kMaxOutline ? kMaxOutline : outline);
  return s | (outline << 12) | (inkRows ? kInkRows : 0);
}

void FontCache::Refresh() {
  if (FontEdition() == edition_) return;
  // Noted before the search, so an edition that brings no better face is looked up once and not on
  // every call.
  edition_ = FontEdition();
  if (!ttfInit_) return;
  std::optional<FontFace> face = FindFontCovering(mustCover_);
  // The same face is kept with its textures if it works; if it never opened, it is tried again.
  if (!face || (ok_ && face->file == face_.file && face->index == face_.index)) return;
  for (Entry& e : lru_)
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
  NoteTextureDestroyed();
  lru_.clear();
  index_.clear();
  // The open fonts read through file_, so they close before it is replaced.
  CloseFaces();
  face_ = *face;
  file_ = FontFile::Open(face_.file);
  ok_ = file_ != nullptr;
  // The new font may lack other characters, so FontLacks may be called once more.
  told_ = false;
  Log::Info("Font: now drawing with " + face_.file);
}

TTF_Font* FontCache::Font(int pixelSize, int outline) {
  return ok_ ? FontForStyle(Style(pixelSize, outline)) : nullptr;
}

TTF_Font* FontCache::FontForStyle(int style) {
  style &= ~kInkRows;  // the same glyphs
  for (size_t i = 0; i < faces_.size(); ++i) {
    if (faces_[i].style != style) continue;
    // Moves the match to the front and keeps the order of the rest: with A B C D open, a match on
    // C leaves C A B D.
    if (i)
      std::rotate(faces_.begin(), faces_.begin() + static_cast<std::ptrdiff_t>(i),
                  faces_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return faces_.front().font;
  }
  if (std::find(failed_.begin(), failed_.end(), style) != failed_.end()) return nullptr;
  // At SDL_ttf's 72 dpi a point is a pixel, so the size is the em height in pixels. Every
  // font reads the one shared copy of the file: it is opened once, not once a size.
  const int px = style & 0xFFF, outline = (style >> 12) & 0xF;
  if (faces_.size() < kFaces) {
    SDL_RWops* rw = file_ ? file_->Stream() : nullptr;
    // The 1 hands the stream over to SDL_ttf, which closes it with the font.
    TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, px, face_.index) : nullptr;
    if (!f) {
      failed_.push_back(style);
      return nullptr;
    }
    ++facesOpened_;
    if (outline > 0) TTF_SetFontOutline(f, outline);
    faces_.insert(faces_.begin(), OpenFont{f, style});
    return f;
  }
  // The least recently used font takes the new size and outline; both drop its glyph cache,
  // which the text textures above make up for.
  std::rotate(faces_.begin(), faces_.end() - 1, faces_.end());
  OpenFont& f = faces_.front();
  // No packed style is negative, so if the resize fails no lookup matches this font while its size
  // is in doubt. It stays open for a later style.
  f.style = -1;
  if (TTF_SetFontSize(f.font, px) != 0) {
    failed_.push_back(style);
    return nullptr;
  }
  // The outline of the font's previous style carries over, so plain text has to set it back to 0.
  if (TTF_GetFontOutline(f.font) != outline) TTF_SetFontOutline(f.font, outline);
  f.style = style;
  return f.font;
}

TextTexture FontCache::Render(std::string_view utf8, int pixelSize, int outline, bool inkRows) {
  if (!ok_ || utf8.empty()) return {};
  return Cached(utf8, Style(pixelSize, outline, inkRows), 0);
}

TextTexture FontCache::RenderResampled(std::string_view utf8, int pixelSize, int outline,
                                       float scale) {
  // Written as a negated range so that a NaN scale is turned away too.
  if (!ok_ || !software_ || utf8.empty() || utf8.find('\n') != std::string_view::npos ||
      !(scale > 0.f && scale < 16.f))
    return {};
  return Cached(utf8, Style(pixelSize, outline, true), scale);
}

TextTexture FontCache::Cached(std::string_view utf8, int style, float scale) {
  uint32_t bits = 0;
  // The key holds the exact bits, so scales differing in the last bit are separate entries. Scale
  // 0 gives bits 0, the key Measure looks up.
  std::memcpy(&bits, &scale, sizeof bits);
  auto it = index_.find(KeyView{utf8, style, bits});
  if (it != index_.end()) {
    // Splicing moves the node without copying it, so the stored iterator and the key's view of its
    // text stay valid.
    if (it->second != lru_.begin()) lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->tex;
  }
  if (lru_.size() >= maxTexts_) {
    Entry& old = lru_.back();
    // The key views the entry's own text, so it leaves the index before the entry is popped.
    index_.erase(KeyView{old.text, old.style, old.scale});
    if (old.tex.texture) SDL_DestroyTexture(old.tex.texture);
    NoteTextureDestroyed();
    lru_.pop_back();
  }
  lru_.push_front(Entry{std::string(utf8), style, bits, Rasterise(utf8, style, scale)});
  // The key must view the stored string, as the caller's may be gone after this call.
  index_.emplace(KeyView{lru_.front().text, style, bits}, lru_.begin());
  return lru_.front().tex;
}

namespace {

/// `s` stretched to `w` x `h` as SDL's software renderer samples a nearest stretch: 16.16 steps
/// from half a step in, the step the source's size over the drawn size.
SDL_Surface* Resampled(const SDL_Surface* s, int w, int h) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
  if (!out) return nullptr;
  // From 10 pixels to 4 the step is 2.5 and the start 1.25, so columns 1, 3, 6 and 8 are taken.
  // `w` and `h` must be above zero.
  const Uint32 incx = static_cast<Uint32>((s->w << 16) / w);
  const Uint32 incy = static_cast<Uint32>((s->h << 16) / h);
  Uint32 posy = incy / 2;
  for (int y = 0; y < h; ++y, posy += incy) {
    const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                       static_cast<int>(posy >> 16) * s->pitch);
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    Uint32 posx = incx / 2;
    for (int x = 0; x < w; ++x, posx += incx) row[x] = in[posx >> 16];
  }
  return out;
}

}  // namespace

TextTexture FontCache::Rasterise(std::string_view utf8, int style, float scale) {
  ++renderCount_;
  TTF_Font* font = FontForStyle(style);
  if (!font) return {};
  if (!told_) {
    char32_t c = 0;
    // Bytes that do not decode are stepped over one at a time; spaces and control characters,
    // newlines included, need no glyph.
    for (size_t i = 0, n = 0; i < utf8.size(); i += n ? n : 1)
      if ((n = utf8::DecodeAt(utf8, i, c)) && c > 0x20 && !TTF_GlyphIsProvided32(font, c)) {
        told_ = true;
        FontLacks(utf8);
        break;
      }
  }
  scratch_.assign(utf8);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = scratch_.find('\n') == std::string::npos
                       ? TTF_RenderUTF8_Blended(font, scratch_.c_str(), white)
                       : TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white, 0);
  if (!s) {
    Log::Warn("Font: cannot render \"" + scratch_ + "\": " + TTF_GetError());
    return {};  // cached as empty, so the warning is not repeated every frame
  }
  TextTexture t;
  // Taken before any stretch, so measuring gives the unscaled size: 101 x 20 at 0.75 keeps these
  // and is drawn 75 x 15.
  t.width = s->w;
  t.height = s->h;
  if (scale > 0.f) {
    // The drawn box's size as the label gives it (its own size times the scale, a float) and
    // as SDL truncates it.
    t.drawnW = static_cast<int>(static_cast<float>(s->w) * scale);
    t.drawnH = static_cast<int>(static_cast<float>(s->h) * scale);
    SDL_Surface* stretched = t.drawnW > 0 && t.drawnH > 0 && t.drawnW <= 0xffff &&
                                     t.drawnH <= 0xffff && s->w <= 0xffff && s->h <= 0xffff
                                 ? Resampled(s, t.drawnW, t.drawnH)
                                 : nullptr;
    SDL_FreeSurface(s);
    // An empty result has width 0, which MeasureScaled skips to ask Measure instead.
    if (!stretched) return {};
    s = stretched;
  }
  SDL_Surface* kept = s;
  if (style & kInkRows) {
    // Most of a line's height above and below the glyphs is clear (ascent, descent, line gap).
    auto inked = [s](int y) {
      const Uint32* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if (row[x] & s->format->Amask) return true;
      return false;
    };
    // Ink in rows 4 to 15 of 20 gives top 4 and 12 rows kept. With no ink at all, top reaches the
    // height and the surface stays whole.
    int top = 0, bottom = s->h - 1;
    while (top < s->h && !inked(top)) ++top;
    while (bottom > top && !inked(bottom)) --bottom;
    if (top < s->h && (top > 0 || bottom < s->h - 1)) {
      // This surface borrows the pixels of `s` from row `top` on and copies nothing, so `s` must
      // outlive it.
      kept =
          SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(s->pixels) + top * s->pitch, s->w,
                                             bottom - top + 1, 32, s->pitch, s->format->format);
      if (kept) {
        t.top = top;
        t.rows = bottom - top + 1;
      } else {
        kept = s;
      }
    }
  }
  t.texture = SoftBlitTexture(renderer_, kept);
  // The borrowing surface goes first, then the owner; untrimmed, both are one surface and it is
  // freed once.
  if (kept != s) SDL_FreeSurface(kept);
  SDL_FreeSurface(s);
  if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Point FontCache::MeasureScaled(std::string_view utf8, int pixelSize, float scale) {
  if (ok_ && software_ && scale > 0.f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &scale, sizeof bits);
    if (auto it = index_.find(KeyView{utf8, Style(pixelSize, 0, true), bits});
        it != index_.end() && it->second->tex.width > 0)
      return {it->second->tex.width, it->second->tex.height};
  }
  return Measure(utf8, pixelSize);
}

SDL_Point FontCache::Measure(std::string_view utf8, int pixelSize) {
  if (!ok_ || utf8.empty()) return {0, 0};
  const int style = Style(pixelSize, 0);
  // Either entry will do, since trimming changes top and rows but not width and height. A lookup
  // here does not renew the entry's place in the cache.
  for (int s : {style, style | kInkRows})
    if (auto it = index_.find(KeyView{utf8, s, 0}); it != index_.end())
      return {it->second->tex.width, it->second->tex.height};
  if (utf8.find('\n') != std::string_view::npos) {
    // This render enters the cache like any other and may evict the oldest text.
    TextTexture t = Render(utf8, pixelSize);  // wrapped layout: let SDL_ttf decide
    return {t.width, t.height};
  }
  ++measureCount_;
  TTF_Font* font = FontForStyle(style);
  SDL_Point p{0, 0};
  scratch_.assign(utf8);
  if (font && TTF_SizeUTF8(font, scratch_.c_str(), &p.x, &p.y) != 0) p = {0, 0};
  return p;
}

size_t FontCache::Bytes() const {
  size_t bytes = 0;
  for (const Entry& e : lru_) {
    const TextTexture& t = e.tex;
    if (!t.texture) continue;
    // Counts what the texture holds, not the text's nominal size: a stretch to 75 x 15 with 12
    // inked rows is 75 * 12 * 4 = 3600 bytes.
    const int w = t.drawnW ? t.drawnW : t.width, h = t.drawnW ? t.drawnH : t.height;
    bytes += static_cast<size_t>(w) * static_cast<size_t>(t.rows ? t.rows : h) * 4;
  }
  return bytes;
}

}  // namespace arena
