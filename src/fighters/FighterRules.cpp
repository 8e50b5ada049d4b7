/*
 * The arithmetic behind combat, with no state of its own: callers hand in the health, hit list or
 * transform they own, and it is changed in place. Damage flows through ApplyDamage to the log and
 * the bar, while the distance tests try to settle on squares before taking a root.
 */
#include "fighters/FighterRules.h"

#include <algorithm>
#include <cmath>

#include "fighters/HealthPlayer.h"
#include "platform/anim/Tweens.h"
#include "platform/core/FloatText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace arena::fighter {

float GrowthTarget(int score) {
  if (score >= 1500) return 2.0f;
  if (score >= 500) return 1.5f;
  return 0.f;
}

bool GrowWithScore(Transform& body, int score) {
  const float target = GrowthTarget(score);
  // Target 0 means no scale is earned, so a score falling below 500 leaves the size alone. At 700
  // points a body at 1 becomes 1.5 and reports true; the next call finds no difference and reports
  // false.
  if (!(target > 0.f && std::abs(body.localScale.x - target) > 0.1f)) return false;
  body.SetLocalScale({target, target, target});
  return true;
}

Vec3 PushDirection(Vec3 puncherRoot, Vec3 victim) {
  Vec3 d = (puncherRoot - victim).Normalized();
  return {-d.x, -d.y, 0};
}

float HealthRatio(int health, int maxHealth) {
  return maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.f;
}

std::string HealthLine(std::string_view prefix, int amount, int health, int maxHealth) {
  std::string line(prefix);
  line += std::to_string(amount);
  line += " Health:";
  line += std::to_string(health);
  line += '/';
  line += std::to_string(maxHealth);
  line += ':';
  line += FormatFloat(HealthRatio(health, maxHealth));
  return line;
}

void ApplyDamage(int& health, int maxHealth, int damage, HealthPlayer* bar) {
  // Health may go negative: 12 less 20 of 50 leaves -8, a ratio of -0.16 that the bar has to
  // clamp.
  health -= damage;
  Log::Info(HealthLine("-", damage, health, maxHealth));
  if (bar) bar->SetHealthBar(HealthRatio(health, maxHealth));
}

namespace {

/// Whether the root of `d2` is surely below (`below` set) or above r, from the square alone.
/// The root is within a float step of its exact value, so a margin of a millionth is safe.
bool SquareSettles(float d2, float r, bool& below) {
  if (!(r > 1e-18f && r < 1e18f)) return false;  // odd ranges: the root decides
  const double square = static_cast<double>(r) * r;
  // For r = 5, squares under 24.999975 are below and those over 25.000025 above; between them the
  // false result sends the caller to the root.
  below = d2 < square * (1 - 1e-6);
  return below || d2 > square * (1 + 1e-6);
}

}  // namespace

bool DistanceAtMost(Vec3 a, Vec3 b, float r) {
  const float d2 = (a - b).SqrLength();  // the sum Distance takes the root of
  bool below;
  return SquareSettles(d2, r, below) ? below : std::sqrt(d2) <= r;
}

bool DistanceAtLeast(Vec3 a, Vec3 b, float r) {
  const float d2 = (a - b).SqrLength();
  bool below;
  // A settled square is never equal to r, so !below means strictly farther. At exactly r the root
  // decides, and both tests hold.
  return SquareSettles(d2, r, below) ? !below : std::sqrt(d2) >= r;
}

float FacingAngle(float x, float y) {
  // atan covers only -90 to 90, so the sign of x picks the side: (1, 1) gives 135, (-1, 1) gives
  // -135.
  return (x > 0 ? 90.f : -90.f) + std::atan(y / x) * kRadToDeg;
}

void TurnTowards(Component& owner, Transform* t, Vec3 euler) {
  if (t) owner.scene().System<Tweens>().RotateTo(*t, euler, kTurnSeconds);
}

bool HitThisPunch(const std::vector<std::uint64_t>& hit, const GameObject& victim) {
  return std::find(hit.begin(), hit.end(), victim.id()) != hit.end();
}

bool FirstHitThisPunch(std::vector<std::uint64_t>& hit, const GameObject& victim) {
  if (HitThisPunch(hit, victim)) return false;
  hit.push_back(victim.id());
  return true;
}

}  // namespace arena::fighter
