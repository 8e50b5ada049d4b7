#pragma once
// Captures the screen every half second of play into a folder, for store pictures.
// Nothing talks to it; the scene author (or `--record-shots`) turns `snap` on.
#include <string>

#include "platform/core/Component.h"

namespace arena {

class ShotRecorder : public Component {
  ARENA_COMPONENT(ShotRecorder)
 public:
  /// Relative folders live under the data directory.
  std::string folder = "ScreenshotFolder";
  /// Kept for the scene author; the capture rate is fixed at one per half second.
  int frameRate = 1;
  bool snap = false;

  /// Scaled seconds between two captures, at least.
  static constexpr float kSecondsBetweenShots = 0.5f;

  void Start() override;
  void Update() override;

  /// Where `folder` lands: under the data directory when relative.
  std::string ResolvedFolder() const;
  /// "{folder}/{frame:D04} shot.png"; an existing file is never replaced: the next free
  /// frame number is taken instead.
  static std::string ShotName(const std::string& folder, long long frame);
  static std::string FreeShotName(const std::string& folder, long long frame);

  float timecheck() const { return timecheck_; }

 private:
  bool EnsureFolder();
  float timecheck_ = 0;
  /// The resolved folder made so far; empty until made.
  std::string made_;
};

}  // namespace arena
