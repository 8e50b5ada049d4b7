#include "match/HudSafeArea.h"

#include <algorithm>
#include <cmath>

#include "match/CameraControl.h"
#include "platform/core/Camera.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInput.h"

namespace arena {

const FieldTable& HudSafeArea::Fields() const {
  static const FieldTable t =
      FieldTable::Of<HudSafeArea>()
          .Field("margin", &HudSafeArea::margin)
          .Field("FighterLabel", &HudSafeArea::FighterLabel)
          .Getter("insets", [](const HudSafeArea& h) {
            const Insets& i = h.insets();
            return nlohmann::json{
                {"left", i.left}, {"right", i.right}, {"top", i.top}, {"bottom", i.bottom}};
          });
  return t;
}

HudSafeArea::Insets HudSafeArea::Fit(Vec2 screen, const std::vector<PixelRect>& buttons, Reach f) {
  // Where the fighter's centre must not be for each button: the button grown by the
  // fighter's reach on every side.
  struct Box {
    float x0, y0, x1, y1;
  };
  std::vector<Box> no;
  no.reserve(buttons.size());
  for (const PixelRect& b : buttons)
    no.push_back({b.x - f.right, b.y - f.down, b.x + b.w + f.left, b.y + b.h + f.up});
  // Each inset is 0 or just clears one of those boxes; the best of every combination wins.
  std::vector<float> lefts{0}, rights{0}, tops{0}, bottoms{0};
  for (const Box& n : no) {
    lefts.push_back(n.x1);
    rights.push_back(screen.x - n.x0);
    tops.push_back(n.y1);
    bottoms.push_back(screen.y - n.y0);
  }
  const Vec2 mid = screen / 2.f;
  Insets best;
  float bestArea = -1;
  for (float l : lefts)
    for (float r : rights)
      for (float t : tops)
        for (float b : bottoms) {
          const float x0 = l, x1 = screen.x - r, y0 = t, y1 = screen.y - b;
          if (!(x0 <= mid.x && mid.x <= x1 && y0 <= mid.y && mid.y <= y1)) continue;
          const float area = (x1 - x0) * (y1 - y0);
          if (area <= bestArea) continue;
          bool clear = true;
          for (const Box& n : no)
            if (n.x0 < x1 && x0 < n.x1 && n.y0 < y1 && y0 < n.y1) {
              clear = false;
              break;
            }
          if (!clear) continue;
          best = {std::max(l, 0.f), std::max(r, 0.f), std::max(t, 0.f), std::max(b, 0.f)};
          bestArea = area;
        }
  return best;
}

Canvas* HudSafeArea::Hud() {
  // Components stay on their object once added: a canvas on this object (the HUD's own,
  // as the scene builds it) is found once; one further up is looked for each time.
  if (ownCanvas_) return ownCanvas_;
  Canvas* hud = nullptr;
  for (Transform* t = &transform(); t && !hud; t = t->parent())
    hud = t->gameObject().GetComponent<Canvas>();
  if (hud && &hud->gameObject() == &gameObject()) ownCanvas_ = hud;
  return hud;
}

bool HudSafeArea::Measure(Vec2* screen, std::vector<PixelRect>* buttons, Reach* fighter) {
  CameraControl* follow = CameraControl::Instance;
  Camera* cam = Camera::main;
  if (!follow || !follow->Target || !cam || !(cam->UnitsPerPixel() > 0.f)) return false;
  Canvas* hud = Hud();
  if (!hud) return false;
  const auto& c = scene().config();
  *screen = {c.screenWidth, c.screenHeight};
  GameObject& target = *follow->Target;
  const float upp = cam->UnitsPerPixel();
  Vec3 at = cam->WorldToScreenPoint(target.transform().position());
  const Vec2 centre{at.x, screen->y - at.y};  // the camera counts up, the screen down
  float radius = 0;
  if (auto* body = target.GetComponent<CircleCollider2D>())
    radius = body->radius * std::fabs(target.transform().lossyScale().x) / upp;
  *fighter = {radius, radius, radius, radius};
  buttons->clear();
  for (const UiNode& n : scene().System<UiInput>().DrawOrder()) {
    GameObject& o = n.rect->gameObject();
    if (n.canvas == hud) {
      if (o.GetComponent<Button>() && n.screen.w > 0 && n.screen.h > 0)
        buttons->push_back({n.screen.x - margin, n.screen.y - margin, n.screen.w + 2 * margin,
                            n.screen.h + 2 * margin});
    } else if (FighterLabel && &n.canvas->gameObject() == FighterLabel &&
               &n.canvas->gameObject() != &o) {
      // The fighter's label: its name and bar.
      fighter->left = std::max(fighter->left, centre.x - n.screen.x);
      fighter->right = std::max(fighter->right, n.screen.x + n.screen.w - centre.x);
      fighter->up = std::max(fighter->up, centre.y - n.screen.y);
      fighter->down = std::max(fighter->down, n.screen.y + n.screen.h - centre.y);
    }
  }
  return true;
}

void HudSafeArea::Update() {
  CameraControl* follow = CameraControl::Instance;
  Camera* cam = Camera::main;
  if (!follow || !follow->Target || !cam) return;
  const auto& c = scene().config();
  // Worked out again only when what it depends on changed.
  Canvas* hud = Hud();
  const float now[6] = {c.screenWidth,
                        c.screenHeight,
                        cam->UnitsPerPixel(),
                        follow->Target->transform().lossyScale().x,
                        margin,
                        hud ? hud->topInset : 0.f};
  if (std::equal(std::begin(now), std::end(now), std::begin(seen_))) return;
  Vec2 screen;
  Reach reach;
  if (!Measure(&screen, &buttons_, &reach)) return;
  std::copy(std::begin(now), std::end(now), std::begin(seen_));
  insets_ = Fit(screen, buttons_, reach);
  follow->safeLeft = insets_.left;
  follow->safeRight = insets_.right;
  follow->safeTop = insets_.top;
  follow->safeBottom = insets_.bottom;
}

}  // namespace arena
