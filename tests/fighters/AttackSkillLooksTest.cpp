// Skills that show: each attack skill leaves its own effect on the fighter's rig, turned
// with it, as large as the reach of that skill's clip, gone when the skill is.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "fighters/EnemyControl.h"
#include "fighters/PlayerControlOffline.h"
#include "fighters/PunchPlayerOffline.h"
#include "match/AutoAddEnemy.h"
#include "menu/MenuControl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 60;

class AttackSkillLooks : public ::testing::Test {
 protected:
  AttackSkillLooks() {
    Log::SetEcho(false);
    BuildGameScene(scene);
    scene.Tick(kDt);
    MenuControl::Instance->ClickPlayGame();
    player = PlayerControlOffline::Instance;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) scene.Tick(kDt);
  }
  static GameObject* Child(Transform& parent, const std::string& name) {
    for (Transform* t : parent.children())
      if (t->gameObject().name == name && !t->gameObject().destroyed()) return &t->gameObject();
    return nullptr;
  }
  Scene scene;
  PlayerControlOffline* player = nullptr;
};

/// The farthest a fist's centre gets from the body in a skill's clip.
float ClipReach(const std::string& clip) {
  std::ifstream in(ARENA_ASSETS_DIR "/Anim/Fighter.json");
  const auto file = nlohmann::json::parse(in);
  float reach = 0;
  for (const auto& [fist, track] : file["clips"][clip]["tracks"].items())
    for (const auto& key : track["position"])
      reach = std::max(reach, std::hypot(key[1].get<float>(), key[2].get<float>()));
  return reach;
}

TEST_F(AttackSkillLooks, EachSkillShowsItsLookAsFarAsItsFistsReach) {
  const float fist = player->punchLeft->GetComponent<CircleCollider2D>()->radius *
                     player->punchLeft->transform().localScale.x;
  void (PlayerControlOffline::*skills[3])() = {
      &PlayerControlOffline::Skill1, &PlayerControlOffline::Skill2, &PlayerControlOffline::Skill3};
  player->Container->transform().SetLocalEulerAngles({0, 0, 90});  // facing +x
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(testing::Message() << "skill " << k);
    const std::string name = "EFAttackSkill" + std::to_string(k);
    (player->*skills[k - 1])();
    GameObject* fx = Child(player->Container->transform(), name);
    ASSERT_NE(fx, nullptr) << "the look rides on the rig";
    auto* look = fx->GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    // Its full size: the farthest its art reaches from the body, in the rig's frame.
    const Vec3 at = look->transform().localPosition;
    const float reach = std::hypot(at.x, at.y) + look->size.y / 2;
    EXPECT_NEAR(reach, ClipReach("Skill" + std::to_string(k)) + fist, 0.06f);
    EXPECT_NEAR(look->transform().eulerAngles().z, 90, 1e-3f) << "it turns with the rig";
    Run(1.f);
    EXPECT_EQ(Child(player->Container->transform(), name), nullptr) << "gone with the skill";
  }
}

TEST_F(AttackSkillLooks, BotsShowTheirSkillsToo) {
  Run(0.6f);
  AutoAddEnemy::Instance->AddEnemy();
  auto* bot = AutoAddEnemy::Instance->ParentEnemy->children()
                  .back()
                  ->gameObject()
                  .GetComponent<EnemyControl>();
  Run(1.2f);
  bot->Skill2();
  EXPECT_NE(Child(bot->Container->transform(), "EFAttackSkill2"), nullptr);
}

}  // namespace
}  // namespace arena
