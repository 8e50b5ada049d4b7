#include "platform/render/UiLayer.h"

#include <algorithm>

namespace arena {
namespace {

constexpr int B = UiLayer::kBlock;
constexpr size_t kFlushEvery = 64;
static_assert(B % TilePattern::kCell == 0, "a block held on the floor is made of whole cells");

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
/// The part of `r` on a w x h picture; zero sized when none.
SDL_Rect Clamp(const SDL_Rect& r, int w, int h) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}
/// `r` grown out to whole blocks, within the picture.
SDL_Rect Snap(const SDL_Rect& r, int w, int h) {
  const int x0 = r.x / B * B, y0 = r.y / B * B;
  const int x1 = std::min((r.x + r.w + B - 1) / B * B, w);
  const int y1 = std::min((r.y + r.h + B - 1) / B * B, h);
  return {x0, y0, x1 - x0, y1 - y0};
}

/// 255 / a in 16.16 fixed point: a multiply instead of three divisions a pixel.
struct Reciprocals {
  Uint32 of[256];
  Reciprocals() {
    of[0] = 0;
    for (Uint32 a = 1; a < 256; ++a) of[a] = (255u << 16) / a;
  }
};
const Reciprocals kInverse;

/// Back from premultiplied to straight alpha (what the frame's blend expects).
Uint32 Straight(Uint32 p) {
  const Uint32 a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  const Uint32 k = kInverse.of[a];
  auto ch = [k](Uint32 c) { return std::min<Uint32>(255, (c * k + 0x8000) >> 16); };
  return (a << 24) | (ch((p >> 16) & 255) << 16) | (ch((p >> 8) & 255) << 8) | ch(p & 255);
}

}  // namespace

UiLayer::~UiLayer() { Drop(); }

void UiLayer::FreeBlocks() {
  blocks_.clear();
  blocks_.shrink_to_fit();
  inked_.clear();
}

void UiLayer::DropTarget() {
  if (layer_) SDL_DestroyTexture(layer_);  // only this layer draws it: no one to tell
  layer_ = nullptr;
}

void UiLayer::Drop() {
  DropTarget();
  w_ = h_ = 0;
  last_.Clear();
  FreeBlocks();
}

void UiLayer::Ensure(int w, int h) {
  if (w_ == w && h_ == h) return;
  Drop();
  w_ = w;
  h_ = h;
  cols_ = (w + B - 1) / B;
  rows_ = (h + B - 1) / B;
  blocks_.assign(static_cast<size_t>(cols_) * rows_, InkBlock{});
  inked_.assign(blocks_.size(), false);
  recoded_.assign(blocks_.size(), false);
}

void UiLayer::IssueDirect(TilePattern* floor) {
  // Blocks held on the floor are not blended this frame: its own places come back first.
  if (floor) floor->ClaimAll();
  for (size_t i = 0; i < current_.commands.size(); ++i) {
    touched_.push_back(current_.Bounds(i));
    current_.Issue(i, renderer_);
    // SDL keeps the memory its longest queue took: a panel's draws go in batches.
    if (i % kFlushEvery == kFlushEvery - 1) SDL_RenderFlush(renderer_);
  }
  counts_.redrawn = static_cast<int>(current_.commands.size());
  std::swap(current_, last_);
  current_.Clear();
}

bool UiLayer::CoversTheScreen(int w, int h) const {
  const long screen = static_cast<long>(w) * h;
  for (size_t i = 0; i < current_.commands.size(); ++i) {
    const SDL_Rect b = Clamp(current_.Bounds(i), w, h);
    if (static_cast<long>(b.w) * b.h * 10 >= screen * 6) return true;
  }
  return false;
}

bool UiLayer::Present(SDL_Surface* frame, bool afresh, TilePattern* floor) {
  counts_ = {};
  touched_.clear();
  const bool fits = InkBlock::FrameFits(frame);
  // A HUD whose changes cover much of the screen in most frames costs less drawn directly
  // than redrawn into the layer; one that has settled again goes back to it. A finger on the
  // stick or a cooldown sweeping changes only a few blocks: the layer still pays there.
  dirty_.clear();
  long dirtyArea = 0;
  if (fits) {
    Diff(frame->w, frame->h);
    MergeDirty();
    for (const SDL_Rect& d : dirty_) dirtyArea += static_cast<long>(d.w) * d.h;
  }
  const bool heavy = fits && dirtyArea * 4 >= static_cast<long>(frame->w) * frame->h;
  recentChanges_ = (recentChanges_ << 1) | (heavy ? 1u : 0u);
  const int changes = __builtin_popcount(recentChanges_ & 0xFFFFu);
  if (busy_ ? changes <= 1 : changes >= 8) busy_ = !busy_;
  // A shade or picture over the whole screen (a menu, a panel's dimming) would leave no
  // block see-through: such a still screen is drawn directly and holds no layer in memory.
  if (failed_ || !fits || busy_ || CoversTheScreen(frame->w, frame->h)) {
    if (w_ > 0) Drop();
    IssueDirect(floor);
    return false;
  }
  bool full = afresh;
  if (w_ != frame->w || h_ != frame->h) {
    Ensure(frame->w, frame->h);
    full = true;
  }
  // A texture the last frame drew may be gone and its address taken by another picture.
  const uint64_t destroyed = TexturesDestroyed();
  if (destroyed != texturesDestroyed_) full = true;
  texturesDestroyed_ = destroyed;

  if (full) {
    dirty_.clear();
    dirty_.push_back({0, 0, w_, h_});
  }
  std::fill(recoded_.begin(), recoded_.end(), false);
  if (!dirty_.empty()) {
    steadyFrames_ = 0;
    if (!Redraw()) {
      failed_ = true;
      Drop();
      IssueDirect(floor);
      return false;
    }
  } else if (++steadyFrames_ == kSteadyFrames) {
    DropTarget();  // a HUD that stands still for half a second needs only its blocks
  }

  // Everything queued so far lands on the frame before the layer goes over it.
  SDL_RenderFlush(renderer_);
  for (int row = 0; row < rows_; ++row)
    for (int col = 0; col < cols_; ++col) {
      const size_t i = static_cast<size_t>(row) * cols_ + col;
      if (!inked_[i]) continue;
      const SDL_Rect& ink = blocks_[i].Ink();
      const SDL_Rect at{col * B + ink.x, row * B + ink.y, ink.w, ink.h};
      if (floor && !recoded_[i]) {
        // Cell by cell: where the frame still shows the block over the floor it stays, and
        // only the cells floored again this frame get it blended back.
        constexpr int C = TilePattern::kCell;
        SDL_Rect parts[(B / C) * (B / C)];
        int lost = 0, cells = 0;
        for (int cy = row * B; cy < row * B + B; cy += C)
          for (int cx = col * B; cx < col * B + B; cx += C) {
            const SDL_Rect cell{cx, cy, C, C};
            SDL_Rect part;
            if (!SDL_IntersectRect(&at, &cell, &part)) continue;
            ++cells;
            if (!floor->Holds(part)) parts[lost++] = part;
          }
        if (lost == 0) {
          floor->Hold(at);
          ++counts_.kept;
          continue;
        }
        if (lost < cells) {
          for (int k = 0; k < lost; ++k) {
            const SDL_Rect& p = parts[k];  // floored again: nothing of the block left there
            blocks_[i].BlendOnto(frame, col * B, row * B, {p.x - col * B, p.y - row * B, p.w, p.h});
          }
          floor->Hold(at);
          ++counts_.copies;
          continue;
        }
      }
      // Blended again only onto the floor: never over its own last picture.
      if (floor) floor->Claim(at);
      blocks_[i].BlendOnto(frame, col * B, row * B);
      if (floor) floor->Hold(at);
      ++counts_.copies;
    }

  std::swap(current_, last_);
  current_.Clear();
  return true;
}

void UiLayer::AddDirty(SDL_Rect r, int w, int h) {
  r = Clamp(r, w, h);
  if (r.w > 0) dirty_.push_back(Snap(r, w, h));
}

void UiLayer::Diff(int w, int h) {
  const DrawList& now = current_;
  const DrawList& was = last_;
  const size_t n = now.commands.size(), m = was.commands.size();
  if (n == m) {
    for (size_t i = 0; i < n; ++i)
      if (!now.Same(i, was, i)) {
        AddDirty(now.Bounds(i), w, h);
        AddDirty(was.Bounds(i), w, h);
      }
    return;
  }
  // Draws came or went: what lies between the unchanged start and end is new.
  size_t head = 0;
  while (head < n && head < m && now.Same(head, was, head)) ++head;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && now.Same(n - 1 - tail, was, m - 1 - tail)) ++tail;
  for (size_t i = head; i < n - tail; ++i) AddDirty(now.Bounds(i), w, h);
  for (size_t j = head; j < m - tail; ++j) AddDirty(was.Bounds(j), w, h);
}

void UiLayer::MergeDirty() {
  for (size_t i = 0; i < dirty_.size(); ++i) {
    for (size_t j = i + 1; j < dirty_.size();) {
      if (Overlap(dirty_[i], dirty_[j])) {
        dirty_[i] = Union(dirty_[i], dirty_[j]);
        dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(j));
        j = i + 1;  // the grown one may now reach rectangles passed over
      } else {
        ++j;
      }
    }
  }
}

bool UiLayer::Redraw() {
  // Every draw that touches a cleared block is drawn again whole: inside the blocks that gives
  // exactly what drawing everything would; what it leaves outside them is never read back,
  // so the target may as well be a fresh one.
  if (!layer_) {
    layer_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w_, h_);
    if (!layer_) return false;
    scratch_.resize(static_cast<size_t>(w_) * B);
  }
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, layer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  for (const SDL_Rect& d : dirty_) {
    SDL_RenderFillRect(renderer_, &d);
    counts_.blocksRedrawn += ((d.w + B - 1) / B) * ((d.h + B - 1) / B);
  }
  for (size_t i = 0; i < current_.commands.size(); ++i) {
    const SDL_Rect b = Clamp(current_.Bounds(i), w_, h_);
    if (b.w == 0) continue;
    for (const SDL_Rect& d : dirty_)
      if (Overlap(d, b)) {
        current_.Issue(i, renderer_);
        ++counts_.redrawn;
        break;
      }
  }
  for (const SDL_Rect& d : dirty_)
    for (int y = d.y; y < d.y + d.h; y += B) Straighten({d.x, y, d.w, std::min(B, d.y + d.h - y)});
  SDL_SetRenderTarget(renderer_, before);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

void UiLayer::Straighten(const SDL_Rect& strip) {
  const int pitch = strip.w * 4;
  if (SDL_RenderReadPixels(renderer_, &strip, SDL_PIXELFORMAT_ARGB8888, scratch_.data(), pitch) !=
      0)
    return;
  const int row = strip.y / B;
  for (int bx = strip.x; bx < strip.x + strip.w; bx += B) {
    const int bw = std::min(B, strip.x + strip.w - bx);
    const size_t i = static_cast<size_t>(row) * cols_ + bx / B;
    straight_.resize(static_cast<size_t>(bw) * strip.h);
    for (int y = 0; y < strip.h; ++y) {
      const Uint32* p = scratch_.data() + static_cast<size_t>(y) * strip.w + (bx - strip.x);
      for (int x = 0; x < bw; ++x) straight_[static_cast<size_t>(y) * bw + x] = Straight(p[x]);
    }
    inked_[i] = blocks_[i].Code(straight_.data(), bw, bw, strip.h);
    recoded_[i] = true;
  }
}

size_t UiLayer::Bytes() const {
  size_t bytes = layer_ ? static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4 : 0;
  for (const InkBlock& b : blocks_) bytes += b.Bytes();
  return bytes + (scratch_.capacity() + straight_.capacity()) * sizeof(Uint32);
}

}  // namespace arena
