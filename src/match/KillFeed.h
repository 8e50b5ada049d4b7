#pragma once
// The kill feed at the top centre of the match screen, under the HUD row: one line per
// knock-out, "KILLER → VICTIM", newest on top, at most three at once, each for three
// seconds of match time. The player's own knock-outs show in gold and pop a gold "+KO"
// over the fallen bot. A line over the player's fighter or its label (at the top wall)
// fades so that the fighter shows through.
#include <string>
#include <vector>

#include "fighters/MatchLink.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace arena {

class Image;
class Text;

class KillFeed : public Component, public KillReports {
  ARENA_COMPONENT(KillFeed)
 public:
  static inline KillFeed* Instance = nullptr;
  /// The arrow between the two names. The long arrow (U+27F6) is not in the game's font,
  /// so the feed draws the plain one, which is.
  static constexpr const char* kArrow = " \u2192 ";
  /// The string table key of the pop over the player's victim ("+KO").
  static constexpr const char* kKnockOut = "KnockOut";

  /// The shown lines, top first, and the plate behind each; set by the scene.
  std::vector<Text*> txtLines;
  std::vector<Image*> imLines;
  /// Seconds a line stays.
  float lineSeconds = 3.f;
  /// The "+KO" that pops over the player's victim.
  const Prefab* EFKnockOut = nullptr;
  /// The player's fighter and its name label (a world canvas), which a line must not hide.
  GameObject* Fighter = nullptr;
  GameObject* FighterLabel = nullptr;
  /// How much of a line still shows over the fighter.
  float fadedAlpha = 0.25f;

  /// A knock-out: `byPlayer` lines are gold and pop the "+KO" at `where`; `ofPlayer`
  /// lines (the player knocked out) are red.
  void Report(const std::string& killer, const std::string& victim, bool byPlayer, bool ofPlayer,
              Vec3 where) override;
  /// The texts shown now, top first (what a player reads).
  std::vector<std::string> Shown() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  ~KillFeed() override;

 private:
  struct Line {
    std::string text;
    Color color;
    float left;
  };
  void Redraw();
  /// Fades the lines over the fighter, shows the others whole; true when one changed.
  bool Fade();
  std::vector<Line> lines_;  // newest first
  std::vector<bool> faded_;
  float plateAlpha_ = 1.f;  // the plates' own see-through, as the scene made them
};

}  // namespace arena
