#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace arena {
namespace {

// Holds Box2D's step up inside the step itself, so a timer that read the clock could not
// miss it.
struct SlowContact : b2ContactListener {
  int begins = 0;
  void BeginContact(b2Contact*) override {
    ++begins;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
};

b2Body* Ball(b2World& world, float x) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(x, 0);
  b2Body* body = world.CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  body->CreateFixture(&circle, 1.f);
  return body;
}

// Box2D's own calls to its timer must land on the game's clock-free one: a step that took
// milliseconds reports none of them.
TEST(Box2DStepClock, AStepThatTookMillisecondsReportsNoTimeInItsProfile) {
  b2World world(b2Vec2(0, 0));
  SlowContact listener;
  world.SetContactListener(&listener);
  Ball(world, 0);
  Ball(world, 0.6f);  // overlapping: the first step begins their contact
  world.Step(1.f / 60.f, 8, 3);
  ASSERT_EQ(listener.begins, 1);
  const b2Profile& p = world.GetProfile();
  EXPECT_EQ(p.step, 0.f);
  EXPECT_EQ(p.collide, 0.f);
  EXPECT_EQ(p.solve, 0.f);
  EXPECT_EQ(p.broadphase, 0.f);
}

}  // namespace
}  // namespace arena
