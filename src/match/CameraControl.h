#pragma once
#include "platform/core/Component.h"

namespace arena {

/// Keeps the main camera on its target (the player's fighter) without showing
/// anything beyond the arena's limit markers.
class CameraControl : public Component {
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

  void Awake() override;
  void Start() override;
  void Update() override;
  ~CameraControl() override;

  void changeTarget(GameObject* target);
  void GetPositionCheck();
  void MovetoTarget();
  void CheckLimit();
};

}  // namespace arena
