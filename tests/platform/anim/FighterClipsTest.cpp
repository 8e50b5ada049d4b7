// The fighter rig's authored clips, played from assets/Anim/Fighter.json at the game's
// frame rate: what a designer's edit must keep true for fists to land and fights to flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 60.f;
const Vec3 kLeftRest{-0.45f, -0.25f, 0};
const Vec3 kRightRest{0.45f, -0.25f, 0};

struct EndEvents : Component {
  std::string_view TypeName() const override { return "EndEvents"; }
  void OnAnimationEvent(std::string_view name) override {
    last = std::string(name);
    ++count;
  }
  std::string last;
  int count = 0;
};

TEST(AnimFighterClips, EveryStateMovesTheFistsAsAuthoredAndEndsWithItsEvent) {
  Log::SetEcho(false);
  Log::Clear();
  Scene scene;
  GameObject& rig = scene.CreateObject("Container");
  Transform& left = scene.CreateObject("PunchLeft", &rig.transform()).transform();
  Transform& right = scene.CreateObject("PunchRight", &rig.transform()).transform();
  left.SetLocalPosition(kLeftRest);
  right.SetLocalPosition(kRightRest);
  auto& events = rig.AddComponent<EndEvents>();
  auto& anim = rig.AddComponent<Animator>();
  anim.controllerPath = "Anim/Fighter";
  scene.AwakePending();
  ASSERT_NE(anim.controller(), nullptr) << (Log::Lines().empty() ? "" : Log::Lines().back());

  const struct {
    int value;
    const char* state;
    float length;       // seconds; 0 for a looping state
    const char* event;  // fired once at the end
    float reach;        // the farthest a fist gets from the rig's centre, at least
    bool forward;       // that fist is out in front (−y)
  } cases[] = {
      {0, "Idle", 0, nullptr, 0, false},
      {1, "PunchLeft", 0.35f, "AttackDone", 0.95f, true},
      {3, "Run", 0, nullptr, 0, false},
      {2, "PunchRight", 0.35f, "AttackDone", 0.95f, true},
      {4, "Skill1", 0.6f, "SkillDone", 0.95f, false},
      {5, "Skill2", 0.5f, "SkillDone", 0.95f, true},
      {6, "Skill3", 0.7f, "SkillDone", 0.95f, true},
      {7, "Cast", 0.4f, "SkillDone", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    anim.SetInteger("StatusAnim", c.value);
    EXPECT_EQ(anim.currentState(), c.state);
    events.count = 0;
    float reach = 0, maxFromRest = 0, firedAt = -1, t = 0, frontmost = 0;
    const float playFor = c.length > 0 ? c.length + 0.2f : 2.f;
    for (; t < playFor; t += kDt) {
      scene.Tick(kDt);
      for (const Transform* fist : {&left, &right}) {
        const Vec3 p = fist->localPosition;
        const Vec3 rest = fist == &left ? kLeftRest : kRightRest;
        reach = std::max(reach, p.Length());
        frontmost = std::min(frontmost, p.y);
        maxFromRest = std::max(maxFromRest, (p - rest).Length());
      }
      if (events.count > 0 && firedAt < 0) firedAt = t + kDt;
    }
    if (!c.event) {
      EXPECT_EQ(events.count, 0);
      EXPECT_LT(maxFromRest, 0.3f);  // a bob or a swing, not a punch
      continue;
    }
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(events.last, c.event);
    EXPECT_GE(firedAt, c.length - 1e-4f);
    EXPECT_LE(firedAt, c.length + kDt + 1e-4f);
    EXPECT_GE(reach, c.reach);
    if (c.forward) {
      EXPECT_LT(frontmost, -0.9f);
    }
    EXPECT_LT((left.localPosition - kLeftRest).Length(), 1e-3f);  // back on guard
    EXPECT_LT((right.localPosition - kRightRest).Length(), 1e-3f);
  }
}

}  // namespace
}  // namespace arena
