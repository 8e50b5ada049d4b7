#include "platform/ui/StandInAd.h"

#include <cmath>

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace arena {

const FieldTable& StandInAd::Fields() const {
  static const FieldTable t = FieldTable::Of<StandInAd>();
  return t;
}

namespace {

GameObject& Box(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 at,
                Vec2 size) {
  GameObject& o = scene.CreateObject(name, parent);
  auto& r = o.AddComponent<RectTransform>();
  r.SetAnchors(anchor, anchor);
  r.SetAnchoredPosition(at);
  r.SetSizeDelta(size);
  return o;
}

GameObject& Fill(Scene& scene, const std::string& name, Transform* parent, Color color) {
  GameObject& o = scene.CreateObject(name, parent);
  auto& r = o.AddComponent<RectTransform>();
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({1, 1});
  r.SetSizeDelta({0, 0});
  o.AddComponent<Image>().color = color;
  return o;
}

Text& Caption(Scene& scene, const std::string& name, Transform* parent, Vec2 at, Vec2 size,
              const std::string& text, int fontSize, Color color = Color::White()) {
  GameObject& o = Box(scene, name, parent, {0.5f, 0.5f}, at, size);
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

GameObject& OverlayCanvas(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject& o = scene.CreateObject(name);
  o.AddComponent<RectTransform>();
  o.AddComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

}  // namespace

StandInAd& StandInAd::Open(Scene& scene, const Look& look, Done done) {
  GameObject& root = OverlayCanvas(scene, look.name, look.sortingOrder);
  Transform* t = &root.transform();
  // The backdrop takes every tap: nothing under a playing ad can be pressed.
  Fill(scene, "Backdrop", t, look.tint);
  GameObject& screen = Box(scene, "Video", t, {0.5f, 0.5f}, {0, 20}, {860, 484});
  screen.AddComponent<Image>().color = {0.18f, 0.22f, 0.34f, 1};
  Caption(scene, "txtTitle", &screen.transform(), {0, 60}, {800, 90}, look.title, 54,
          {1, 0.85f, 0.35f, 1});
  Caption(scene, "txtCaption", &screen.transform(), {0, -20}, {800, 60}, look.caption, 28);
  auto& ad = root.AddComponent<StandInAd>();
  ad.look_ = look;
  ad.done_ = std::move(done);
  ad.remaining_ = look.seconds;
  ad.countdown_ = &Caption(scene, "txtCountdown", &screen.transform(), {0, -120}, {400, 80},
                           std::to_string(static_cast<int>(std::ceil(look.seconds))), 64);
  GameObject& close = Box(scene, "btClose" + look.name, t, {1, 1}, {-60, -60}, {84, 84});
  close.AddComponent<Image>().color = {0.9f, 0.92f, 0.98f, 1};
  close.AddComponent<Button>().AddListener([&ad] { ad.Close(); });
  Caption(scene, "Label", &close.transform(), {0, 0}, {84, 84}, "X", 40, {0.1f, 0.1f, 0.15f, 1})
      .outline = false;
  close.SetActive(look.closeAfter <= 0);
  ad.closeButton_ = &close;
  // It holds like any panel: Esc and the pad's B close it once its X shows.
  root.AddComponent<ModalPanel>().cancelButton = close.GetComponent<Button>();
  scene.AwakePending();
  return ad;
}

GameObject& StandInAd::Banner(Scene& scene, const std::string& name, const std::string& text,
                              float height, int sortingOrder) {
  GameObject& root = OverlayCanvas(scene, name, sortingOrder);
  // Across the whole width, whatever the window's shape (a rectangle far wider than the
  // screen costs the software renderer a scaled blit of its whole size every frame).
  GameObject& strip =
      Box(scene, "Strip", &root.transform(), {0.5f, 1}, {0, -height / 2}, {0, height});
  auto& stripRect = *strip.GetComponent<RectTransform>();
  stripRect.SetAnchorMin({0, 1});
  stripRect.SetAnchorMax({1, 1});
  strip.AddComponent<Image>().color = {0.05f, 0.05f, 0.08f, 1};
  GameObject& ad = Box(scene, "Ad", &strip.transform(), {0.5f, 0.5f}, {0, 0}, {640, height - 8});
  ad.AddComponent<Image>().color = {0.98f, 0.76f, 0.2f, 1};
  Caption(scene, "txtBanner", &ad.transform(), {0, 0}, {620, height - 8}, text, 30,
          {0.1f, 0.08f, 0.05f, 1})
      .outline = false;
  scene.AwakePending();
  return root;
}

void StandInAd::Update() {
  if (closed_) return;
  const float dt = time().unscaledDeltaTime;
  elapsed_ += dt;
  remaining_ -= dt;
  if (closeButton_ && !closeButton_->activeSelf() && elapsed_ >= look_.closeAfter)
    closeButton_->SetActive(true);
  const int shown = remaining_ > 0 ? static_cast<int>(std::ceil(remaining_)) : 0;
  if (countdown_ && shown != shownSeconds_) {
    shownSeconds_ = shown;
    countdown_->text = shown > 0 ? std::to_string(shown) : "";
  }
  if (remaining_ <= 0 && look_.endsByItself) Finish(true);
}

void StandInAd::Close() {
  if (!closed_) Finish(remaining_ <= 0);
}

void StandInAd::Finish(bool watched) {
  closed_ = true;
  scene().Destroy(gameObject());
  // Moved out first: the callback may open the next ad.
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(watched);
}

}  // namespace arena
