#pragma once
#include "fighters/MatchLink.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace arena {

class Camera;

/// Keeps the main camera on its target (the player's fighter) without showing
/// anything beyond the arena's limit markers, except where the HUD's buttons lie along an
/// edge: there the view may pass the markers by the HUD's safe-area inset, so the fighter at
/// that wall stands clear of the buttons instead of under them.
class CameraControl : public Component, public FighterCamera {
  ARENA_COMPONENT(CameraControl)
 public:
  static inline CameraControl* Instance = nullptr;
  GameObject* Target = nullptr;
  Transform* MaxPoin = nullptr;
  Transform* MinPoin = nullptr;
  /// Half the view's width and height in world units, measured at the first run.
  float MaxX = 0, MinX = 0, MaxY = 0, MinY = 0;
  /// The camera closes its gap to the target by at most this much a frame.
  static constexpr float kFollowStep = 0.5f;
  /// A hit's shake: how far the view swings at its start (world units) and how long it
  /// takes to settle (seconds of real time: a loss freezes the match, not the shake).
  float shakeAmplitude = 0.15f;
  float shakeSeconds = 0.2f;
  /// Screen pixels along each edge the fighter must stay out of (the HUD's buttons lie
  /// there); kept by the HUD (HudSafeArea), 0 without one.
  float safeLeft = 0, safeRight = 0, safeTop = 0, safeBottom = 0;

  void Awake() override;
  void Start() override;
  ~CameraControl() override;

  GameObject* Followed() const override { return Target; }
  void changeTarget(GameObject* target) override;
  void GetPositionCheck();
  /// The frame step. It runs after the physics step, once the fighters have made
  /// this frame's moves: clamped before them, the view would slip past the limit
  /// markers by a frame's walk.
  void MovetoTarget();
  void CheckLimit();
  /// Where the limits let the camera's centre be: between `low` and `high`, world units
  /// (the follow and the shake both keep to it). False without limit markers.
  bool CentreRange(Vec2* low, Vec2* high) const;
  /// Widens the view by `scale` (1 = as measured at the first run) and re-measures
  /// the half-size with it, so the limits still hold at the wider view.
  void SetViewScale(float scale) override;
  /// Shakes the view (strength 1 = the tuned amplitude), unless the player turned it off.
  /// Only the view moves: the follow and the limits see the camera where it stands.
  void Shake(float strength = 1.f) override;
  /// The shake's frame step: the view's offset for this frame, kept inside the limits.
  void UpdateShake(float realSeconds);

 private:
  /// The camera's size and the half-size as first measured, kept while zoomed.
  float baseViewSize_ = 0, baseMaxX_ = 0, baseMinX_ = 0, baseMaxY_ = 0, baseMinY_ = 0;
  bool hasBase_ = false;
  /// The screen size the half-size was measured for.
  Vec2 measuredFor_;
  void Remeasure();
  float shakeLeft_ = 0, shakeElapsed_ = 0, shakeStrength_ = 0;
  Camera* camera_ = nullptr;  // the one beside this follower, once found
};

}  // namespace arena
