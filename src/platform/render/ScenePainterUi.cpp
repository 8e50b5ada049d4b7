// The canvases: world canvases (labels and bars over fighters) after the arena, then the
// screen canvases, in the order UiInput hands fingers to them, so what shows on top is what
// a finger takes.
#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/TextWrap.h"
#include "platform/render/Video.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSpace.h"

namespace arena {
namespace {

/// The caret blinks at this many seconds on, then as many off (unscaled: a paused menu blinks).
constexpr double kCaretBlinkSeconds = 0.5;

/// The size text is rasterised at for a wanted pixel size: exact for ordinary sizes, in steps
/// for big ones, so a label growing or zooming smoothly reuses a handful of rasters.
int RasterFontSize(float wanted) {
  int px = static_cast<int>(std::lround(wanted));
  if (px > 64)
    px = (px + 2) / 4 * 4;
  else if (px > 32)
    px = (px + 1) / 2 * 2;
  return std::clamp(px, FontCache::kMinPixelSize, FontCache::kMaxPixelSize);
}

/// The scale a label rastered at `px` is drawn at. Exact sizes (up to 32 px) are drawn 1:1:
/// a nearest-neighbour scale of a few percent drops or doubles a pixel row of the glyphs
/// ("HEALTH" read "HCALTH"), where the text half a pixel smaller or larger reads right.
float DrawScale(float wanted, int px) { return px <= 32 ? 1.f : wanted / static_cast<float>(px); }

/// A stroke about a sixteenth of the glyph height reads on any arena colour.
int OutlineFor(int rasterPx) {
  return std::clamp(static_cast<int>(std::lround(rasterPx / 16.f)), 1, FontCache::kMaxOutline);
}

FillMode ToFillMode(Image::FillMethod m) {
  switch (m) {
    case Image::FillMethod::Vertical:
      return FillMode::Vertical;
    case Image::FillMethod::Radial360:
      return FillMode::Radial360;
    default:
      return FillMode::Horizontal;
  }
}

bool Overlaps(SDL_FRect r, const OutputMap& m) {
  return r.x + r.w >= 0 && r.y + r.h >= 0 && r.x <= m.outWidth && r.y <= m.outHeight;
}

}  // namespace

float ScenePainter::NodePixelsPerUnit(const Scene& scene, const UiNode& n) const {
  float root;
  if (n.canvas->renderMode == Canvas::Mode::World)
    root = 1.f / Camera::main->UnitsPerPixel();  // scene pixels per world unit
  else
    root = PixelsPerCanvasUnit(scene);
  return std::fabs(n.frame.scale.y) * root * map_.sy;
}

SDL_FRect ScenePainter::PressedLook(const UiNode& n, SDL_FRect r, float* scale) const {
  for (const UiNode* b : pressedButtons_) {
    if (!n.rect->transform().IsChildOf(b->rect->transform())) continue;
    const SDL_FRect face = map_.FromUi(b->screen);
    const float cx = face.x + face.w / 2, cy = face.y + face.h / 2;
    r = {cx + (r.x - cx) * kPressedScale, cy + (r.y - cy) * kPressedScale, r.w * kPressedScale,
         r.h * kPressedScale};
    *scale *= kPressedScale;
  }
  return r;
}

void ScenePainter::DrawCanvases(Scene& scene) {
  auto* ui = scene.FindSystem<UiInput>();
  if (!ui) return;
  const Camera* camera = Camera::main;
  const bool haveCamera = camera && &camera->scene() == &scene && camera->UnitsPerPixel() > 0;
  const InputField* editing = ui->focused();
  const bool caretOn =
      editing && std::fmod(scene.time.unscaledTime, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  const Text* caretText = caretOn ? editing->textComponent : nullptr;

  SettleClear();
  // Screen canvases lie above world ones: from the first of them on, draws go to the layer.
  bool recording = false;
  const Canvas* canvas = nullptr;
  for (const UiNode& n : ui->DrawOrder()) {
    if (n.canvas != canvas) {
      canvas = n.canvas;
      pressedButtons_.clear();
      if (layered_ && !recording && canvas->renderMode == Canvas::Mode::Screen) {
        renderer_.RecordInto(&layer_.Recording());
        recording = true;
      }
    }
    if (n.canvas->renderMode == Canvas::Mode::World && !haveCamera) continue;
    const GameObject& o = n.rect->gameObject();
    auto* button = o.GetComponent<Button>();
    const bool pressed = button && button->enabled && button->interactable && button->pressed;
    if (pressed) pressedButtons_.push_back(&n);
    float scale = 1.f;
    const SDL_FRect r = PressedLook(n, map_.FromUi(n.screen), &scale);

    if (auto* image = o.GetComponent<Image>(); image && image->enabled && Overlaps(r, map_))
      DrawImage(*image, r, pressed);
    if (n.rect->focusRing) {
      const float k = PixelsPerCanvasUnit(scene) * map_.sy;
      const float gap = kFocusRingGap * k, width = std::max(2.f, kFocusRingWidth * k);
      renderer_.DrawRect({r.x - gap, r.y - gap, r.w + 2 * gap, r.h + 2 * gap}, kFocusRingColor,
                         width);
    }
    auto* text = o.GetComponent<Text>();
    if (!text || !text->Drawn()) continue;
    const float ppu = NodePixelsPerUnit(scene, n) * scale;
    SDL_FRect drawn = DrawLabel(*text, r, ppu);
    if (text == caretText) {
      // Just after the last character; an empty field shows it where the first will go.
      const float h = std::max(2.f, text->fontSize * ppu);
      const float x = drawn.w > 0 ? drawn.x + drawn.w + 2 : drawn.x;
      renderer_.FillRect({x, r.y + (r.h - h) / 2, std::max(2.f, h / 14), h},
                         {text->color.r, text->color.g, text->color.b, 1});
    }
  }
  renderer_.RecordInto(nullptr);
  if (layered_) layer_.Present(video_.FrameSurface(), !reuse_, &pattern_);
}

void ScenePainter::DrawImage(const Image& image, SDL_FRect dst, bool pressedFace) {
  Color c = image.color;
  if (pressedFace) c = {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
  if (!(c.a > 0.f) || !(dst.w > 0.f) || !(dst.h > 0.f)) return;
  // A plain colour (shades, bars, stand-in ads) is a fill: the software renderer blends a
  // fill fast, where a stretched blended texture goes pixel by pixel.
  if (!image.sprite && image.fillMethod == Image::FillMethod::None)
    return renderer_.FillRect(dst, c);
  Pick p{White(), dst, false};
  // Screen images are never turned; only a whole one (not a partial fill) may come sliced.
  if (image.sprite)
    p = PickTexture(*image.sprite, dst, image.fillMethod == Image::FillMethod::None, true);
  if (image.fillMethod == Image::FillMethod::None) return DrawPick(p, 0, c);
  if (!p.texture) return;
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  renderer_.DrawTextureFilled(p.texture, p.dst, c, image.fillAmount, ToFillMode(image.fillMethod));
}

bool ScenePainter::ResampledFits(SDL_FRect box, Color tint) const {
  // A stretch SDL draws through a picture of its own (cut by the output's edge), or an opaque
  // white one (whose unscaled copy blends another way), is drawn scaled as before.
  const SDL_Color mod = ToSdl(tint);
  if (mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255) return false;
  const int x = static_cast<int>(box.x), y = static_cast<int>(box.y);
  return x >= 0 && y >= 0 && x + static_cast<int>(box.w) <= static_cast<int>(map_.outWidth) &&
         y + static_cast<int>(box.h) <= static_cast<int>(map_.outHeight);
}

bool ScenePainter::DrawResampled(const TextTexture& t, SDL_FRect box, Color tint) {
  if (!t.texture || static_cast<int>(box.w) != t.drawnW || static_cast<int>(box.h) != t.drawnH ||
      !ResampledFits(box, tint))
    return false;
  const SDL_FRect at{static_cast<float>(static_cast<int>(box.x)),
                     static_cast<float>(static_cast<int>(box.y) + t.top),
                     static_cast<float>(t.drawnW), static_cast<float>(t.rows ? t.rows : t.drawnH)};
  renderer_.DrawTexture(t.texture, at, 0, tint);
  return true;
}

SDL_FRect ScenePainter::DrawLabel(const Text& text, SDL_FRect box, float ppu) {
  float ax = box.x + box.w / 2;  // the alignment point on the box's middle line
  if (text.alignment == Text::Align::Left) ax = box.x;
  if (text.alignment == Text::Align::Right) ax = box.x + box.w;
  const float ay = box.y + box.h / 2;
  if (!(text.color.a > 0.f)) return {ax, ay, 0, 0};
  const std::string* lines = text.wrap ? &WrappedText(text, box, ppu) : nullptr;
  // Where scaled text can come resampled, the fit only measures it.
  const bool resample = !lines && fonts_.Resamples();
  const LabelFit fit = FitLabel(fonts_, text, box.w, ppu, lines, resample);
  if (!fit.texture && !(resample && fit.text.width > 0)) return {ax, ay, 0, 0};
  const std::string& shown = lines ? *lines : text.text;
  const int px = fit.px;
  const float s = fit.scale, w = fit.w, h = fit.h;
  float x = ax - w / 2;
  if (text.alignment == Text::Align::Left) x = ax;
  if (text.alignment == Text::Align::Right) x = ax - w;
  float y = ay - h / 2;
  if (std::fabs(s - 1.f) < 0.02f) {
    // Drawn at its raster size: on whole pixels the glyphs stay crisp.
    x = std::floor(x + 0.5f);
    y = std::floor(y + 0.5f);
  }
  const SDL_FRect dst{x, y, w, h};
  if (!Overlaps(dst, map_)) return dst;
  bool steady = true;
  if (resample && s != 1.f) {
    if (labelScales_.size() > 256 && labelScales_.find(&text) == labelScales_.end())
      labelScales_.clear();
    auto [it, first] = labelScales_.try_emplace(&text, s);
    steady = first || it->second == s;
    it->second = s;
  }

  if (text.outline) {
    const Color black{0, 0, 0, text.color.a};
    const int stroke = OutlineFor(px);
    TextTexture o = s != 1.f && resample && steady ? fonts_.RenderResampled(shown, px, stroke, s)
                                                   : TextTexture{};
    auto box = [&](const TextTexture& t) {
      return SDL_FRect{x - (t.width * s - w) / 2, y - (t.height * s - h) / 2, t.width * s,
                       t.height * s};
    };
    if (!DrawResampled(o, box(o), black)) {
      o = fonts_.Render(shown, px, stroke, s == 1.f);
      if (o.texture) renderer_.DrawTexture(o.texture, o.Part(box(o)), 0, black);
    }
  }
  if (fit.texture) {
    renderer_.DrawTexture(fit.texture, fit.text.Part(dst), 0, text.color);
    return dst;
  }
  if (steady && ResampledFits(dst, text.color) &&
      DrawResampled(fonts_.RenderResampled(shown, px, 0, s), dst, text.color))
    return dst;
  const TextTexture t = fonts_.Render(shown, px, 0, false);
  if (t.texture) renderer_.DrawTexture(t.texture, dst, 0, text.color);
  return dst;
}

const std::string& ScenePainter::WrappedText(const Text& text, SDL_FRect box, float ppu) {
  // Bounded: a label gone for good leaves its entry, and a busy run never grows without end.
  if (wraps_.size() > 64 && wraps_.find(&text) == wraps_.end()) wraps_.clear();
  WrapMemo& m = wraps_[&text];
  const float size = text.fontSize * ppu;
  if (m.size != size || m.width != box.w || m.height != box.h || m.text != text.text)
    m = {text.text, WrapLabel(fonts_, text, box.w, box.h, ppu), size, box.w, box.h};
  return m.lines;
}

std::string WrapLabel(FontCache& fonts, const Text& text, float boxWidth, float boxHeight,
                      float ppu) {
  const float wanted = text.fontSize * ppu;
  if (text.text.empty() || !(wanted >= 1.f)) return text.text;
  const int px = RasterFontSize(wanted);
  const float s = DrawScale(wanted, px);
  return WrapToBox(fonts.Font(px), text.text, static_cast<int>(boxWidth / s),
                   static_cast<int>(boxHeight / s));
}

LabelFit FitLabel(FontCache& fonts, const Text& text, float boxWidth, float ppu,
                  const std::string* lines, bool measureScaled) {
  LabelFit fit;
  float wanted = text.fontSize * ppu;
  const std::string& shown = lines ? *lines : text.text;
  if (shown.empty() || !(wanted >= 1.f)) return fit;
  auto at = [&](int px, float scale) {
    if (measureScaled && scale != 1.f) {
      const SDL_Point size = fonts.MeasureScaled(shown, px, scale);
      TextTexture t;
      t.width = size.x;
      t.height = size.y;
      fit = {px, scale, t.width * scale, t.height * scale, nullptr, t};
      return;
    }
    // Drawn unscaled, clear rows above and below the glyphs need not be kept.
    const TextTexture t = fonts.Render(shown, px, 0, scale == 1.f);
    fit = {px, scale, t.width * scale, t.height * scale, t.texture, t};
  };
  auto found = [&] { return fit.texture || (measureScaled && fit.text.width > 0); };
  int px = RasterFontSize(wanted);
  at(px, DrawScale(wanted, px));
  if (!text.shrinkToFit || !found() || !(boxWidth > 0.f) || fit.w <= boxWidth) return fit;
  // One step to about the right size, then down a pixel at a time for what rounding left over;
  // every size tried is cached, so a steady label costs nothing more.
  wanted *= boxWidth / fit.w;
  px = RasterFontSize(wanted);
  at(px, std::min(1.f, DrawScale(wanted, px)));
  while (found() && fit.w > boxWidth && px > FontCache::kMinPixelSize) at(--px, 1.f);
  return fit;
}

}  // namespace arena
