#include "match/CameraControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fighters/MatchLink.h"
#include "platform/core/Camera.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "platform/ui/Feedback.h"

namespace arena {

const FieldTable& CameraControl::Fields() const {
  static const FieldTable t = FieldTable::Of<CameraControl>()
                                  .Field("Target", &CameraControl::Target)
                                  .Field("MaxPoin", &CameraControl::MaxPoin)
                                  .Field("MinPoin", &CameraControl::MinPoin)
                                  .Field("MaxX", &CameraControl::MaxX)
                                  .Field("MinX", &CameraControl::MinX)
                                  .Field("MaxY", &CameraControl::MaxY)
                                  .Field("MinY", &CameraControl::MinY)
                                  .Field("shakeAmplitude", &CameraControl::shakeAmplitude)
                                  .Field("shakeSeconds", &CameraControl::shakeSeconds)
                                  .Field("safeLeft", &CameraControl::safeLeft)
                                  .Field("safeRight", &CameraControl::safeRight)
                                  .Field("safeTop", &CameraControl::safeTop)
                                  .Field("safeBottom", &CameraControl::safeBottom);
  return t;
}

namespace {

/// Runs every camera follower's frame step after physics, when its target has
/// made this frame's move.
class CameraFollowLate : public SceneSystem {
 public:
  explicit CameraFollowLate(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Late; }
  void Run(Scene&) override {
    for (CameraControl* c : followers)
      if (c->enabled && c->started() && c->gameObject().activeInHierarchy()) {
        if (c->Target) c->MovetoTarget();
        c->UpdateShake(c->scene().time.unscaledDeltaTime);
      }
  }
  std::vector<CameraControl*> followers;
};

}  // namespace

void CameraControl::Awake() {
  Instance = this;
  MatchLink::camera = this;
  scene().System<CameraFollowLate>().followers.push_back(this);
}

CameraControl::~CameraControl() {
  if (Instance == this) Instance = nullptr;
  if (MatchLink::camera == this) MatchLink::camera = nullptr;
  if (auto* late = scene().FindSystem<CameraFollowLate>()) std::erase(late->followers, this);
}

void CameraControl::Start() { GetPositionCheck(); }

void CameraControl::GetPositionCheck() {
  Camera* cam = Camera::main;
  if (!cam) return;
  Vec3 p = cam->ScreenToWorldPoint({0, 0, 0});
  MaxX = std::fabs(p.x);
  MinX = p.x;
  MaxY = std::fabs(p.y);
  MinY = p.y;
  measuredFor_ = {scene().config().screenWidth, scene().config().screenHeight};
}

void CameraControl::Remeasure() {
  Camera* cam = Camera::main;
  const Vec2 screen{scene().config().screenWidth, scene().config().screenHeight};
  if (!cam || screen == measuredFor_) return;
  // The window changed shape: the view's half-size is measured again about its own centre
  // (wherever the camera stands now), or the limits would hold the old shape's view.
  measuredFor_ = screen;
  const Vec3 p = cam->ScreenToWorldPoint({0, 0, 0}), c = cam->ViewCentre();
  const float w = std::fabs(p.x - c.x), h = std::fabs(p.y - c.y);
  MaxX = w, MinX = -w, MaxY = h, MinY = -h;
  if (hasBase_ && baseViewSize_ > 0.f && cam->orthographicSize > 0.f) {
    const float zoom = cam->orthographicSize / baseViewSize_;
    baseMaxX_ = w / zoom, baseMinX_ = -w / zoom, baseMaxY_ = h / zoom, baseMinY_ = -h / zoom;
  }
}

void CameraControl::changeTarget(GameObject* target) {
  Target = target;
  if (!target) return;
  transform().SetParent(&target->transform(), true);
  transform().SetLocalPosition({0, 0, -1});
}

void CameraControl::MovetoTarget() {
  // The step ignores frame time, so the drift back goes on during a pause.
  transform().SetPosition(
      Vec3::MoveTowards(transform().position(), Target->transform().position(), kFollowStep));
  CheckLimit();
}

bool CameraControl::CentreRange(Vec2* low, Vec2* high) const {
  if (!MaxPoin || !MinPoin) return false;
  const Vec3 lo = MinPoin->position(), hi = MaxPoin->position();
  // The HUD's insets, in world units at the view's present size.
  const float upp = Camera::main ? Camera::main->UnitsPerPixel() : 0.f;
  const float k = std::isfinite(upp) && upp > 0.f ? upp : 0.f;
  *low = {lo.x + MaxX - safeLeft * k, lo.y + MaxY - safeBottom * k};
  *high = {hi.x + MinX + safeRight * k, hi.y + MinY + safeTop * k};
  return true;
}

void CameraControl::CheckLimit() {
  Remeasure();
  Vec2 low, high;
  if (!CentreRange(&low, &high)) return;
  Vec3 p = transform().position();
  float x = p.x, y = p.y;
  if (x < low.x) x = low.x;
  if (x > high.x) x = high.x;
  if (y < low.y) y = low.y;
  if (y > high.y) y = high.y;
  transform().SetPosition({x, y, -10});
}

void CameraControl::SetViewScale(float scale) {
  Camera* cam = Camera::main;
  if (!cam || !(scale > 0.f) || !std::isfinite(scale)) return;
  if (!hasBase_) {
    hasBase_ = true;
    baseViewSize_ = cam->orthographicSize;
    baseMaxX_ = MaxX, baseMinX_ = MinX, baseMaxY_ = MaxY, baseMinY_ = MinY;
  }
  // An orthographic view grows evenly about its centre.
  cam->orthographicSize = baseViewSize_ * scale;
  MaxX = baseMaxX_ * scale;
  MinX = baseMinX_ * scale;
  MaxY = baseMaxY_ * scale;
  MinY = baseMinY_ * scale;
}

}  // namespace arena

namespace arena {

void CameraControl::Shake(float strength) {
  if (!scene().System<Feedback>().shakeOn || !(shakeSeconds > 0.f) || !(strength > 0.f)) return;
  // A new hit restarts the swing; a weaker one does not soften one under way.
  shakeStrength_ = shakeLeft_ > 0.f ? std::max(shakeStrength_, strength) : strength;
  shakeLeft_ = shakeSeconds;
  shakeElapsed_ = 0;
}

void CameraControl::UpdateShake(float realSeconds) {
  // Components stay on their object once added, so the camera found once is kept.
  if (!camera_) camera_ = GetComponent<Camera>();
  Camera* cam = camera_;
  if (!cam) return;
  if (shakeLeft_ > 0.f && Target) {
    shakeLeft_ -= realSeconds;
    shakeElapsed_ += realSeconds;
  } else {
    shakeLeft_ = 0;
  }
  if (!(shakeLeft_ > 0.f)) {
    cam->viewOffset = {};
    return;
  }
  // Two unrelated sines give a rattle that never repeats within a shake, with no draws
  // from the match's random numbers; it dies away linearly.
  constexpr float kTwoPi = 6.2831853f;
  const float swing = shakeAmplitude * shakeStrength_ * (shakeLeft_ / shakeSeconds);
  Vec2 off{swing * std::sin(shakeElapsed_ * kTwoPi * 27.f),
           swing * std::cos(shakeElapsed_ * kTwoPi * 19.f)};
  // The shaken view keeps inside the limits the follow keeps: at an edge it swings inwards
  // only, and where the limits are narrower than the view it does not swing on that axis.
  if (Vec2 low, high; CentreRange(&low, &high)) {
    const Vec3 at = transform().position();
    auto keep = [](float centre, float offset, float low, float high) {
      if (low > high) low = high;  // the follow puts the camera at the upper value then
      return std::clamp(centre + offset, std::min(low, centre), std::max(high, centre)) - centre;
    };
    off.x = keep(at.x, off.x, low.x, high.x);
    off.y = keep(at.y, off.y, low.y, high.y);
  }
  cam->viewOffset = off;
}

}  // namespace arena
